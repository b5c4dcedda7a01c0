#!/usr/bin/env bash
# Runs one window test on a private X server of its own: run_under_xvfb.sh DATA_DIR
# COMMAND... (DATA_DIR is emptied first). Exit 77 tells ctest "skipped".
set -euo pipefail
for tool in Xvfb xdotool timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipping: $tool is not installed (Debian packages xvfb, xdotool)"
        exit 77
    fi
done
data=$1
shift
rm -rf "$data"
mkdir -p "$data"

# The server picks a free display number itself and writes it down once it accepts
# connections. xvfb-run -a guesses the number from lock files first, which two runs
# started together (here or in another ctest on the same machine) can guess alike.
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        # Reaped here, so no server outlives the test holding its display number.
        wait "$server" 2>/dev/null || true
        server=
    fi
}
trap cleanup EXIT
trap 'cleanup; exit 1' INT TERM HUP
mkfifo "$data/display"
# The screen is larger than the 720x1280 test window, so it shows the canvas at scale 1.
Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$data/display" 2>"$data/xvfb.log" &
server=$!
number=
read -r -t 30 number <"$data/display" || true
if [ -z "$number" ]; then
    echo "FAILED: Xvfb did not start within 30 s:"
    cat "$data/xvfb.log"
    exit 1
fi

# The test stops itself well before this with the step it was stuck at; this only
# keeps a test that cannot even do that below ctest's own timeout.
status=0
DISPLAY=":$number" timeout -k 5 100 "$@" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "FAILED: $1 did not end within 100 s and was stopped"
fi
exit "$status"
