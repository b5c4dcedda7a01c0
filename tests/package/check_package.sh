#!/usr/bin/env bash
# check_package.sh BUILD_DIR SOURCE_DIR WORK VERSION: makes the .deb of BUILD_DIR with CPack in WORK
# (emptied first) and checks it: control fields, the file list, stripped binaries,
# lintian, the desktop entry and AppStream metadata, the manual pages, and the game and
# tools run from the package unpacked into a scratch root.
set -euo pipefail
build=$1
source=$2
work=$3
version=$4
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1); then
    cat "$work/cpack.log"
    exit 1
fi
deb=$(echo "$work"/fortydays_"$version"_*.deb)
[[ -f "$deb" ]] || { echo "FAIL: no fortydays_${version}_*.deb in $work"; exit 1; }
echo "package: $(basename "$deb")"

# The files compressed with xz (CPack keeps the small control part in gzip).
ar t "$deb" | grep -qx data.tar.xz || fail "the files are not compressed with xz: $(ar t "$deb" | tr '\n' ' ')"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == fortydays ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version), not $version"
[[ $(field Section) == games ]] || fail "Section is $(field Section)"
[[ $(field Architecture) == $(dpkg --print-architecture) ]] || fail "Architecture is $(field Architecture)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no Maintainer or Description"
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')
for dep in fonts-wqy-microhei libsdl2-2.0-0 libsdl2-ttf-2.0-0 libvorbisfile3 libpng16-16 \
    libfontconfig1 libstdc++6 libc6; do
    grep -qxF "$dep" <<<"$names" || fail "Depends does not name $dep"
done
# The game decodes Ogg and PNG itself; these would bring two dozen libraries back.
for dep in libsdl2-mixer-2.0-0 libsdl2-image-2.0-0; do
    ! grep -qxF "$dep" <<<"$names" || fail "Depends names $dep, which the game does not use"
done

# The file list: everything under /usr, owned by root, nothing of the build's own.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
while IFS= read -r path; do
    [[ $path == ./ || $path == ./usr/* ]] || fail "outside /usr: $path"
done <<<"$files"
if grep -E 'CMakeFiles|CTestTestfile|cmake_install|/\.keep$|TableSources|\.tmp$' <<<"$files"; then
    fail "the build's own files are in the package"
fi
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '{print $2}' | sort -u)
[[ $owners == root/root ]] || fail "files not owned by root: $owners"
for path in usr/games/fortydays usr/bin/fortydays-son usr/bin/fortydays-tablegen \
    usr/bin/fortydays-sim usr/share/applications/org.fortydays.FortyDays.desktop \
    usr/share/metainfo/org.fortydays.FortyDays.metainfo.xml usr/share/man/man6/fortydays.6.gz \
    usr/share/man/man1/fortydays-son.1.gz usr/share/man/man1/fortydays-tablegen.1.gz \
    usr/share/man/man1/fortydays-sim.1.gz usr/share/doc/fortydays/copyright \
    usr/share/doc/fortydays/changelog.gz usr/share/lintian/overrides/fortydays \
    usr/share/fortydays/Scenes/Main.xml \
    usr/share/fortydays/Tables/item_tbitem.bytes usr/share/fortydays/Tables/common_tbglobal.bytes \
    usr/share/fortydays/Tables/common_tbpopup.bytes usr/share/icons/hicolor/256x256/apps/fortydays.png; do
    grep -qxF "./$path" <<<"$files" || fail "not in the package: /$path"
done
grep -q '^\./usr/share/fortydays/Music/.' <<<"$files" || fail "no music in the package"
grep -q '^\./usr/share/fortydays/Sounds/.' <<<"$files" || fail "no sounds in the package"

# Unpacked into a scratch root, as dpkg would install it.
root=$work/root
dpkg -x "$deb" "$root"
for exe in "$root"/usr/games/fortydays "$root"/usr/bin/fortydays-*; do
    if readelf -S "$exe" | grep -q '\.symtab'; then fail "$(basename "$exe") is not stripped"; fi
done

# The copyright file grants the MIT licence and carries the notice of CLI11, which every
# program compiles in.
copyright=$root/usr/share/doc/fortydays/copyright
grep -q '^License: MIT$' "$copyright" || fail "the copyright file grants no MIT licence"
grep -q 'CLI11' "$copyright" && grep -q '^License: BSD-3-clause$' "$copyright" ||
    fail "the copyright file lacks CLI11's BSD licence"

# lintian: an error or a warning fails the test, unless the package overrides it with its
# reason; the overridden tags and the informational ones are listed. Binaries built
# without the hardening flags fail it too, though lintian calls that information only.
# (Its own verdict counts an overridden tag as shown once the overrides are listed, so
# the tags are read from its report.)
lintian --tag-display-limit 0 --display-info --show-overrides --fail-on none "$deb" \
    >"$work/lintian.txt" 2>&1 || fail "lintian cannot check the package"
echo "lintian:"
grep -v '^running with root privileges' "$work/lintian.txt" || echo "  (nothing)"
if grep -qE '^[EW]: ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
if grep -E '^[EWI]: .*hardening-' "$work/lintian.txt"; then
    fail "binaries built without the hardening flags"
fi

# The desktop entry and the metadata agree on the id, the icon and the version.
desktop=$root/usr/share/applications/org.fortydays.FortyDays.desktop
metainfo=$root/usr/share/metainfo/org.fortydays.FortyDays.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
# With a network the addresses the metadata names must answer too; offline (a package
# build, CI) only the file itself can be checked.
net=(--no-net)
getent hosts www.debian.org >/dev/null 2>&1 && net=()
appstreamcli validate "${net[@]}" "$metainfo" || fail "the AppStream metadata does not validate"
grep -q '<id>org.fortydays.FortyDays</id>' "$metainfo" || fail "the metadata's id is not the desktop file's name"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metadata announces no release $version"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
    fail "no installed icon named $icon"
exec=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $root/usr/games/$exec ]] || fail "Exec=$exec is not the installed game"

# The manual pages are indexed and found by man -k.
mandb -q "$root/usr/share/man"
found=$(man -M "$root/usr/share/man" -k fortydays)
for page in "fortydays (6)" "fortydays-son (1)" "fortydays-tablegen (1)" "fortydays-sim (1)"; do
    grep -qF "$page" <<<"$found" || fail "man -k fortydays does not list $page"
done

# No folder of the build is compiled into a program: a package built elsewhere is the
# same, and the installed game can never read a build tree left on the machine.
for exe in "$root"/usr/games/fortydays "$root"/usr/bin/fortydays-*; do
    for tree in "$build" "$source"; do
        if grep -qaF "$tree" "$exe"; then fail "$(basename "$exe") holds the path $tree"; fi
    done
done

# Started by name through PATH from an unrelated folder, as a desktop menu starts it
# (Exec=fortydays), the game and the tools find the packaged resources from their own
# place. They run from a copy of the unpacked package outside both trees; where mount
# namespaces are allowed, the build and source trees are hidden under empty folders
# meanwhile.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -a "$root" "$scratch/root"
mkdir "$scratch/elsewhere"
cat >"$scratch/first-day.script" <<'SCRIPT'
frames 2
click PanelTitle/NewGameButton
click PanelStory/NewButton
frames 1
expect-open PanelMain
SCRIPT
cat >"$scratch/by-name.sh" <<'RUN'
set -u
scratch=$1
export PATH=$scratch/root/usr/games:$scratch/root/usr/bin:/usr/bin:/bin
cd "$scratch/elsewhere"
fortydays --headless --script "$scratch/first-day.script" --data-dir "$scratch/data" --seed 1 ||
    echo "FAIL: the packaged game started by name does not start a game"
[[ -f $scratch/data/save.son ]] || echo "FAIL: the packaged game started by name wrote no save"
fortydays-sim --games 3 --bot greedy | grep -q '^| greedy | 3 |' ||
    echo "FAIL: fortydays-sim started by name does not play the packaged tables"
# The packaged catalogue is the one read: damaged, the game must refuse to start.
table=$scratch/root/usr/share/fortydays/Tables/item_tbitem.bytes
cp "$table" "$scratch/table.good"
printf 'broken' >"$table"
if fortydays --headless --frames 3 --data-dir "$scratch/data" 2>"$scratch/err"; then
    echo "FAIL: the game started by name ran on a damaged packaged table: it read another"
fi
grep -q item_tbitem "$scratch/err" || echo "FAIL: the table error does not name the file"
cp "$scratch/table.good" "$table"
RUN
hide=()
if unshare --mount true 2>/dev/null; then
    hide=(unshare --mount bash -c 'mount -t tmpfs tmpfs "$1" && mount -t tmpfs tmpfs "$2" &&
        bash "$3/by-name.sh" "$3"' hide "$build" "$source" "$scratch")
    echo "started by name with $build and $source hidden"
else
    hide=(bash "$scratch/by-name.sh" "$scratch")
    echo "started by name (no mount namespace here to hide the build and source trees)"
fi
"${hide[@]}" >"$scratch/by-name.log" 2>&1 || true
cat "$scratch/by-name.log"
while IFS= read -r line; do
    [[ $line == FAIL:* ]] && fail "${line#FAIL: }"
done <"$scratch/by-name.log"
"$root/usr/bin/fortydays-tablegen" dump "$root/usr/share/fortydays/Tables/item_tbitem.bytes" |
    grep -q . || fail "fortydays-tablegen cannot read the packaged catalogue"
"$root/usr/bin/fortydays-tablegen" dump "$root/usr/share/fortydays/Tables/common_tbglobal.bytes" |
    grep -q '^{ money:2000,debt:5000,.*,moneyRate:200,debtRate:1000,.*,dayMax:40,' ||
    fail "the packaged global table does not hold the classic start and economy"

((failures == 0)) && echo "the package checks out"
exit $((failures > 0))
