#!/usr/bin/env bash
# Runs one window test on a private X server of its own: run_under_xvfb.sh DATA_DIR
# COMMAND... (DATA_DIR is emptied first). Exit 77 tells ctest "skipped".
set -euo pipefail
for tool in xvfb-run Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipping: $tool is not installed (Debian packages xvfb, xauth, xdotool)"
        exit 77
    fi
done
data=$1
shift
rm -rf "$data"
mkdir -p "$data"
# The screen is larger than the 720x1280 test window, so it shows the canvas at scale 1.
exec xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" "$@"
