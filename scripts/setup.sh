#!/usr/bin/env bash
# Shared set-up of play.sh and test.sh: installs the Debian packages that are missing,
# configures once and builds incrementally. Usage: setup.sh PRESET
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}

# A line "PACKAGE COMMAND" is also satisfied by COMMAND on the PATH from elsewhere (a
# newer node with its own npm, say), which the Debian package would only conflict with.
missing=()
while read -r pkg command; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    [[ -n "$command" ]] && command -v "$command" >/dev/null && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$root/debian-packages.txt"

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
if [[ ! -f "build/$preset/build.ninja" ]]; then
    cmake --preset "$preset"
fi
cmake --build --preset "$preset"
