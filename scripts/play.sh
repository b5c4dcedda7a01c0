#!/usr/bin/env bash
# Installs what playing needs, builds the game and its resources (no tests), and plays.
# Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" play
exec "$root/build/play/app/fortydays" "$@"
