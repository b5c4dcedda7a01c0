#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. In CI (CI=true), or with
# FORTYDAYS_SANITIZE=1, everything is then built and run a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer (leak checks on); a finding fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The desktop build first: the Debian packages (node and npm among them) and the tools
# that bake the browser build's resources. Then the web tests' browser driver, pinned in
# package-lock.json, and the browser build itself; the web tests only bring both up to date.
"$root/scripts/setup.sh" default
bash "$root/scripts/npm-deps.sh"
"$root/scripts/setup.sh" web
(cd "$root" && ctest --preset default --parallel 4)

if [[ "${CI:-}" == "true" || "${FORTYDAYS_SANITIZE:-}" == "1" ]]; then
    "$root/scripts/setup.sh" asan
    (cd "$root" && ctest --preset asan --parallel 4)
fi
