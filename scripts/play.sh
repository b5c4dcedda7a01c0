#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" default
exec "$root/build/default/app/fortydays" "$@"
