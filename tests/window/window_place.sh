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
# Waits (up to 30 s) until the command succeeds: a state the window manager announces,
# looked at again and again, instead of a guess at how long it takes on this machine.
until_true() {
    local deadline=$((SECONDS + 30))
    until "$@" >/dev/null; do
        if ((SECONDS >= deadline)); then
            echo "FAILED: timed out waiting for: $*"
            exit 1
        fi
        sleep 0.05
    done
}
# The window manager names its check window on the root once it manages the screen.
wm_running() {
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "FAILED: openbox stopped:" >&2
        cat "$data/openbox.log" >&2
        exit 1
    fi
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}
# It sets a window's frame extents once it has framed and placed that window.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q "="; }
until_true wm_running
place="100 100 450 800"
echo "$place" >"$data/window.txt"
for start in 1 2 3; do
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" >"$data/game.log" 2>&1 &
    pid=$!
    # Mapped, framed and placed by the window manager before the game is asked to quit;
    # the game reads the window manager's move before the quit the signal brings.
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
    until_true framed "$window"
    kill -TERM "$pid"
    wait "$pid"
    now=$(cat "$data/window.txt")
    echo "start $start: $now"
    if [ "$now" != "$place" ]; then
        echo "FAILED: the window moved from $place to $now in one start"
        exit 1
    fi
done
