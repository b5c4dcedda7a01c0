#!/usr/bin/env bash
# The web tests' set-up: the npm packages, the web preset's build and the site, all
# brought up to date. Fails with the reason when a tool is missing.
#   build_site.sh SOURCE_DIR ICON_TOOL SITE_DIR
set -euo pipefail
root=$1 icon_tool=$2 site=$3

missing() {
    echo "web tests: $1 is missing; bash scripts/setup.sh installs it (see debian-packages.txt)" >&2
    exit 1
}
command -v emcc >/dev/null || missing "emscripten (emcc)"
command -v node >/dev/null || missing "node"
[[ -x ${CHROMIUM:-/usr/bin/chromium} ]] || missing "chromium"

# The native build the icon tool belongs to: build/default/tools/icon/fortydays-icon.
native=$(dirname "$(dirname "$(dirname "$icon_tool")")")

bash "$root/scripts/npm-deps.sh"
cd "$root"
if [[ ! -f build/web/build.ninja ]]; then
    cmake --preset web
fi
cmake --build --preset web -j "${FORTYDAYS_WEB_JOBS:-5}"
node web/build-site.mjs --engine build/web --icon-tool "$icon_tool" \
    --audio "$native/resources" --audio-mp3 "$native/web-audio" --out "$site"
