#!/usr/bin/env bash
# Under a window manager that frames its windows (openbox), the game started three times
# on one data folder reopens where it was: the place it remembers is the one it is put
# at, not the place shifted by the frame's edges. Run by run_under_xvfb.sh: window_place.sh
# GAME DATA_DIR. Exit 77 where openbox is missing.
set -euo pipefail
game=$1
data=$2
if ! command -v openbox >/dev/null; then
    echo "skipping: openbox is not installed (Debian package openbox)"
    exit 77
fi
openbox >"$data/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
sleep 1
place="100 100 450 800"
echo "$place" >"$data/window.txt"
for start in 1 2 3; do
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" >"$data/game.log" 2>&1 &
    pid=$!
    # Mapped, framed and placed by the window manager before the game is asked to quit.
    timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 1
    kill -TERM "$pid"
    wait "$pid"
    now=$(cat "$data/window.txt")
    echo "start $start: $now"
    if [ "$now" != "$place" ]; then
        echo "FAILED: the window moved from $place to $now in one start"
        exit 1
    fi
done
