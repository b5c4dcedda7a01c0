#!/bin/sh
# Runs a command against a PostgreSQL, a Redis and fortydays-server of its own, all on
# loopback in a private temporary folder, and stops them whatever way the command ends.
#   with_services.sh SERVER_BINARY MIGRATIONS RESOURCES... -- COMMAND...
# The command sees FD_SERVER_URL (its process FD_SERVER_PID), FD_SPARE_URL (another server
# on the same stores, for a client whose server died), FD_STRICT_URL (a server with a low
# limit per address that trusts X-Forwarded-For from loopback, as from a load balancer),
# FD_REDIS_PORT, FD_REDIS_START (a command that starts the Redis again after a stop) and
# FD_PG_RESTART (a command that restarts PostgreSQL, dropping every connection).
set -eu
server=$1 migrations=$2
shift 2
resources=
while [ "$1" != "--" ]; do resources="$resources --resources $1"; shift; done
shift

work=$(mktemp -d /tmp/fortydays-server.XXXXXX)
chmod 755 "$work"
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
# Private ports, picked at random from a range no system service uses.
free_port() { shuf -i 20000-60000 -n 1; }
pgport=$(free_port 1) redisport=$(free_port 2)

# PostgreSQL will not run as root: as root the cluster belongs to nobody.
as_db() { if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
mkdir -p "$work/pg" "$work/run"
[ "$(id -u)" = 0 ] && chown nobody "$work/pg" "$work/run"

pids=
cleanup() {
    status=$?
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for pid in $pids; do wait "$pid" 2>/dev/null || true; done
    [ -f "$work/redis.pid" ] && kill "$(cat "$work/redis.pid")" 2>/dev/null || true
    as_db "$pgbin/pg_ctl" -D "$work/pg" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT INT TERM

as_db "$pgbin/initdb" -D "$work/pg" -U fortydays --auth=trust -E UTF8 --no-locale >"$work/initdb.log" 2>&1 ||
    { cat "$work/initdb.log"; exit 1; }
# A port taken by someone else fails the start: another one is tried.
started=
for attempt in 1 2 3; do
    if as_db "$pgbin/pg_ctl" -D "$work/pg" -l "$work/run/pg.log" -w -o \
        "-c listen_addresses=127.0.0.1 -p $pgport -k $work/run -c fsync=on -c max_connections=200 ${FD_PG_OPTIONS:-}" \
        start >/dev/null; then
        started=1
        break
    fi
    pgport=$(free_port)
done
[ -n "$started" ] || { cat "$work/run/pg.log"; exit 1; }
as_db "$pgbin/createdb" -h 127.0.0.1 -p "$pgport" -U fortydays fortydays

# A port taken by someone else's server fails our Redis's start (it writes no pid file):
# another port is tried, and nothing else's Redis is ever taken for ours.
for attempt in 1 2 3; do
    redis_start="redis-server --bind 127.0.0.1 --port $redisport --save '' --appendonly no --daemonize yes --pidfile $work/redis.pid --logfile $work/redis.log"
    sh -c "$redis_start" || true
    for i in $(seq 50); do
        [ -f "$work/redis.pid" ] && redis-cli -p "$redisport" ping >/dev/null 2>&1 && break
        sleep 0.1
    done
    [ -f "$work/redis.pid" ] && break
    redisport=$(free_port)
done
[ -f "$work/redis.pid" ] || { cat "$work/redis.log"; exit 1; }

# Sets url to the started server's address. Not called in a $(...): the server's pid must
# reach the list cleanup stops.
start_server() {
    # $1 = name, then extra options
    name=$1; shift
    "$server" --port 0 --database "host=127.0.0.1 port=$pgport dbname=fortydays user=fortydays" \
        --redis-port "$redisport" $resources --migrations "$migrations" "$@" \
        >"$work/$name.out" 2>"$work/$name.err" &
    pids="$pids $!"
    server_pid=$!
    for i in $(seq 300); do grep -q listening "$work/$name.out" 2>/dev/null && break; sleep 0.1; done
    grep -q listening "$work/$name.out" || { cat "$work/$name.err"; exit 1; }
    url="http://127.0.0.1:$(awk '{print $3}' "$work/$name.out")"
}
start_server main ${FD_SERVER_OPTIONS:-}
FD_SERVER_URL=$url FD_SERVER_PID=$server_pid
start_server spare ${FD_SERVER_OPTIONS:-}
FD_SPARE_URL=$url
start_server strict --address-rate 3 --trusted-proxy 127.0.0.1
FD_STRICT_URL=$url
export FD_SERVER_URL FD_SERVER_PID FD_SPARE_URL FD_STRICT_URL
runas=
[ "$(id -u)" = 0 ] && runas="runuser -u nobody --"
export FD_PG_RESTART="$runas $pgbin/pg_ctl -D $work/pg -l $work/run/pg.log -m fast -w restart"
export FD_REDIS_PORT=$redisport FD_REDIS_START="$redis_start"
# CPU seconds a process and its children (living and ended) have used.
cpu_of() {
    ticks=0
    for pid in "$@"; do
        [ -r "/proc/$pid/stat" ] || continue
        t=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13 + $14 + $15}')
        ticks=$((ticks + t))
    done
    echo "$ticks $(getconf CLK_TCK)" | awk '{printf "%.2f", $1 / $2}'
}
postgres_pids() {
    main=$(head -1 "$work/pg/postmaster.pid")
    echo "$main $(ps -o pid= --ppid "$main")"
}
"$@"
if [ -n "${FD_CPU_REPORT:-}" ]; then
    echo "cpu seconds: servers $(cpu_of $pids)  postgres $(cpu_of $(postgres_pids))  redis $(cpu_of "$(cat "$work/redis.pid")")"
fi
