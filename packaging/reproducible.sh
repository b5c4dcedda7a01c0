#!/usr/bin/env bash
# Builds the .deb twice, from two copies of the committed source in folders of different
# names and depths, with the same SOURCE_DATE_EPOCH (the last commit's time), and
# compares them byte for byte. On a difference it names the files that differ.
#
#     bash packaging/reproducible.sh [WORK]     (WORK defaults to a fresh temporary folder)
#
# Each build is the game, its tools and resources only (no tests), as a package build
# makes them, with -j from CMAKE_BUILD_PARALLEL_LEVEL as cmake --build takes it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
# The same locale, time zone and umask for both; what differs is the folder only.
export LC_ALL=C.UTF-8 TZ=UTC
umask 022

build() {
    local src=$1
    rm -rf "$src"
    mkdir -p "$src"
    git -C "$root" archive HEAD | tar -x -C "$src"
    cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DBUILD_TESTING=OFF -DFORTYDAYS_REPRODUCIBLE=ON >"$src.log"
    cmake --build "$src/build" >>"$src.log"
    (cd "$src/build" && cpack -G DEB >>"$src.log")
}

first=$work/a
second=$work/elsewhere/deeper/b
build "$first"
build "$second"
debs=("$first"/build/fortydays_*.deb "$second"/build/fortydays_*.deb)
if cmp -s "${debs[0]}" "${debs[1]}"; then
    echo "reproducible: $(basename "${debs[0]}") is the same from $first and $second"
    sha256sum "${debs[0]}" | cut -d' ' -f1
    exit 0
fi

echo "NOT reproducible: $(basename "${debs[0]}") differs between $first and $second"
for side in a b; do
    deb=${debs[0]}
    [[ $side == b ]] && deb=${debs[1]}
    mkdir -p "$work/unpacked-$side"
    dpkg-deb -R "$deb" "$work/unpacked-$side"
done
diff -r "$work/unpacked-a" "$work/unpacked-b" || true
exit 1
