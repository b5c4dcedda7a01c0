#!/usr/bin/env bash
# Shared set-up of play.sh and test.sh: installs the Debian packages that are missing,
# configures once and builds incrementally. Usage: setup.sh PRESET
# The play preset needs only debian-packages-play.txt; every other one, for the tests,
# debian-packages.txt as well.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}

lists=("$root/debian-packages-play.txt")
[[ $preset == play ]] || lists+=("$root/debian-packages.txt")

# A line "PACKAGE COMMAND" is also satisfied by COMMAND on the PATH from elsewhere (a
# newer node with its own npm, say), which the Debian package would only conflict with.
missing=()
while read -r pkg command; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    [[ -n "$command" ]] && command -v "$command" >/dev/null && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done <<<"$(cat "${lists[@]}")"

if ((${#missing[@]})); then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing; as root, install them with" >&2
            echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
            echo "and run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
if [[ ! -f "build/$preset/build.ninja" ]]; then
    cmake --preset "$preset"
fi
cmake --build --preset "$preset"
