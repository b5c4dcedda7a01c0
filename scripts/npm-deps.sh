#!/usr/bin/env bash
# Installs the npm packages pinned in package-lock.json (the web tests' browser driver)
# when node_modules is missing or older than the lock file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
stamp=$root/node_modules/.fortydays-lock
if ! cmp -s "$root/package-lock.json" "$stamp"; then
    (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$root/package-lock.json" "$stamp"
fi
