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
exec xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" bash -s "$build" "$idle" <<'INNER'
set -euo pipefail
build=$1 idle=$2
game=$build/app/fortydays

idle_run() {
    local data pid hz ticks0 ticks1 hwm threads
    data=$(mktemp -d)
    "$game" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    hz=$(getconf CLK_TCK)
    sleep 3
    ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle"
    ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" || true
    rm -rf "$data"
    awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v s="$idle" -v m="$hwm" -v n="$threads" \
        'BEGIN {printf "cpu %.3f%% of a core (%d ticks of 1/%d s over %s s), peak RSS %.1f MB, %d threads", t*100/hz/s, t, hz, s, m/1024, n}'
}

echo "idle ${idle} s, game, its own renderer choice: $(idle_run)"
echo "idle ${idle} s, game, software renderer: $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 idle_run)"
INNER
