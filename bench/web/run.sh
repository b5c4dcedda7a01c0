#!/usr/bin/env bash
# The web build's benchmark: brings the web build and its site up to date, measures
# first and repeat visits and Lighthouse's phone scores in headless Chromium
# (bench/web/measure.mjs) and rewrites the web table of bench/README.md. Needs the
# default build (for its tools), emscripten, chromium and the npm packages.
#   bash bench/web/run.sh [RUNS]      (default 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=${1:-7}
bash "$root/tests/web/build_site.sh" "$root" "$root/build/default/tools/icon/fortydays-icon" "$root/build/web/site"
mkdir -p "$root/build/web/bench"
node "$root/bench/web/measure.mjs" "$root/build/web/site" "$runs" \
    --json "$root/build/web/bench/web.json" --readme "$root/bench/README.md"
# Touch targets and text sizes at five screen sizes, from the game's own dump.
node "$root/bench/web/targets.mjs" "$root/build/web/site" --json "$root/build/web/bench/targets.json"
