#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. In CI (CI=true), or with
# FORTYDAYS_SANITIZE=1, everything is then built and run a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer (leak checks on); a finding fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

run() {
    "$root/scripts/setup.sh" "$1"
    (cd "$root" && ctest --preset "$1" --parallel 4)
}

# The web tests' browser driver, pinned in package-lock.json.
bash "$root/scripts/npm-deps.sh"
run default
if [[ "${CI:-}" == "true" || "${FORTYDAYS_SANITIZE:-}" == "1" ]]; then
    run asan
fi
