#!/usr/bin/env bash
# check_install.sh BUILD_DIR PREFIX: installs the build into PREFIX (emptied first) and
# checks the installed game, tools, desktop entry and icons.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[[ -x "$prefix/games/fortydays" ]] || fail "games/fortydays is not installed"
for tool in fortydays-son fortydays-tablegen fortydays-sim; do
    [[ -x "$prefix/bin/$tool" ]] || fail "bin/$tool is not installed"
done
share=$prefix/share/fortydays
for file in Scenes/Main.xml Tables/item_tbitem.bytes Tables/common_tbglobal.bytes \
    Tables/common_tbpopup.bytes "Music/5 - Stellar Drift  (Loop).ogg" Icons/fortydays.png; do
    [[ -f "$share/$file" ]] || fail "share/fortydays/$file is missing"
done
for own in TableSources CMakeFiles CTestTestfile.cmake cmake_install.cmake .keep; do
    [[ ! -e "$share/$own" ]] || fail "the build's own $own was installed"
done
for page in man6/fortydays.6 man1/fortydays-son.1 man1/fortydays-tablegen.1 man1/fortydays-sim.1; do
    [[ -f "$prefix/share/man/$page.gz" ]] || fail "no manual page $page"
done
[[ -f "$prefix/share/metainfo/org.fortydays.FortyDays.metainfo.xml" ]] || fail "no AppStream metadata"
# Each icon is a picture of its size, stored compressed: half its raw pixels (and room
# for the chunks around them) is far above what the drawing needs, and far below what
# uncompressed blocks take.
for size in 16 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/fortydays.png
    if [[ ! -f "$icon" ]]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    if command -v file >/dev/null; then
        file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
            fail "the ${size}x${size} icon is $(file -b "$icon")"
    fi
    bytes=$(stat -c %s "$icon")
    ((bytes < size * size * 2 + 400)) || fail "the ${size}x${size} icon takes $bytes bytes: not compressed"
done
desktop=$prefix/share/applications/org.fortydays.FortyDays.desktop
if [[ ! -f "$desktop" ]]; then
    fail "no desktop entry"
elif command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
fi

# Run from an unrelated folder: the game finds its resources from its own install
# prefix.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
(cd "$data" && "$prefix/games/fortydays" --headless --frames 3 --data-dir "$data/d") ||
    fail "the installed game does not start"
[[ -f "$data/d/save.son" ]] || fail "the installed game wrote no save"
"$prefix/games/fortydays" --version | grep -q '^fortydays [0-9]' || fail "--version"
"$prefix/bin/fortydays-tablegen" dump "$share/Tables/item_tbitem.bytes" | grep -q . ||
    fail "fortydays-tablegen cannot read the installed catalogue"
"$prefix/bin/fortydays-tablegen" dump "$share/Tables/common_tbglobal.bytes" |
    grep -q '^{ money:2000,debt:5000,.*,moneyRate:200,debtRate:1000,.*,dayMax:40,' ||
    fail "the installed global table does not hold the classic start and economy"

# The installed tables are the ones read, started by name through PATH from another
# folder as a desktop menu starts it: damage one and the game must refuse to start.
printf 'broken' >"$share/Tables/item_tbitem.bytes"
if (cd "$data" && PATH="$prefix/games:$PATH" fortydays --headless --frames 3 --data-dir "$data/d") \
    2>"$data/err"; then
    fail "the installed game started on a damaged table; it did not read the installed ones"
fi
grep -q "item_tbitem" "$data/err" || fail "the table error does not name the file: $(cat "$data/err")"

((failures == 0)) && echo "installed game, tools, desktop entry and icons all check out"
exit $((failures > 0))
