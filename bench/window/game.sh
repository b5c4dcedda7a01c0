#!/usr/bin/env bash
# The game itself (app/fortydays) idle on its title screen under Xvfb: CPU over the idle
# time once start-up has settled, and peak RSS. Once with the renderer the game picks
# (a hardware one where the machine has a graphics device, else software), once with SDL's
# software renderer forced through SDL's own environment hints, the renderer the window
# benchmarks use.
#
#   bash bench/window/game.sh [BUILD_DIR] [IDLE_SECONDS]
#
# Defaults: build/default, 30 seconds. Each run gets a fresh data folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
idle=${2:-30}
exec xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" bash -s "$build" "$idle" \
    "$root/bench/window/idle_sample.sh" <<'INNER'
set -euo pipefail
build=$1 idle=$2
source "$3"
game=$build/app/fortydays

idle_run() {
    local data pid sample threads
    data=$(mktemp -d)
    "$game" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    sample=$(idle_sample "$pid" 3 "$idle")
    threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" || true
    rm -rf "$data"
    echo "$sample, $threads threads"
}

echo "idle ${idle} s, game, its own renderer choice: $(idle_run)"
echo "idle ${idle} s, game, software renderer: $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 idle_run)"
INNER
