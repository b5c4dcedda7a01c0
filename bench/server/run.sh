#!/bin/sh
# Loopback load test: a server on its own PostgreSQL and Redis, then GAMES real games from
# CLIENTS concurrent clients. Run from the worktree after a build:
#   bench/server/run.sh [GAMES] [CLIENTS]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/default}
games=${1:-20000} clients=${2:-64}
FD_CPU_REPORT=1 FD_SERVER_OPTIONS="--player-rate 1000000 --address-rate 1000000000" \
exec "$root/server/tests/with_services.sh" "$build/server/fortydays-server" "$root/server/migrations" \
    "$build/resources" "$root/resources" -- \
    sh -c "'$build/bench/server/bench_server_load' --url \"\$FD_SERVER_URL\" --games $games --clients $clients --resources '$build/resources' --resources '$root/resources'"
