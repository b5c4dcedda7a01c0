#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. FORTYDAYS_PRESET picks another
# build (asan for the sanitizer run).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${FORTYDAYS_PRESET:-default}
"$root/scripts/setup.sh" "$preset"
ctest --preset "$preset"
