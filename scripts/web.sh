#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine: the desktop build first
# (its tools bake the resources and draw the icons), then the web preset, then the site
# (page, manifest, icons, service worker) in build/web/site, served on 127.0.0.1.
#   bash scripts/web.sh [PORT]        (default 8040; 0 picks a free one)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8040}

"$root/scripts/setup.sh" default
"$root/scripts/setup.sh" web
node "$root/web/build-site.mjs" --engine "$root/build/web" \
    --icon-tool "$root/build/default/tools/icon/fortydays-icon" --out "$root/build/web/site"
echo "Open the address below in a browser; Ctrl+C stops the server."
exec node "$root/web/serve.mjs" --root "$root/build/web/site" --port "$port"
