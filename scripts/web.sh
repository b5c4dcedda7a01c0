#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine: the desktop build first
# (its tools bake the resources and draw the icons), then the web preset, then the site
# (page, manifest, icons, service worker) in build/web/site, served on 127.0.0.1, or with
# --host on another address (0.0.0.0: every one, so that a phone on the same network can
# open it; the addresses are printed).
#   bash scripts/web.sh [--host HOST] [PORT]        (default 8040; 0 picks a free one)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
host=127.0.0.1
port=8040
while (($#)); do
    case $1 in
        --host)
            [[ $# -ge 2 ]] || { echo "web.sh: --host needs an address (0.0.0.0 for every one)" >&2; exit 2; }
            host=$2
            shift 2
            ;;
        --host=*) host=${1#--host=}; shift ;;
        -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) port=$1; shift ;;
    esac
done

"$root/scripts/setup.sh" default
"$root/scripts/setup.sh" web
node "$root/web/build-site.mjs" --engine "$root/build/web" \
    --icon-tool "$root/build/default/tools/icon/fortydays-icon" \
    --audio "$root/build/default/resources" --audio-mp3 "$root/build/default/web-audio" \
    --out "$root/build/web/site"
echo "Open the address below in a browser; Ctrl+C stops the server."
exec node "$root/web/serve.mjs" --root "$root/build/web/site" --host "$host" --port "$port"
