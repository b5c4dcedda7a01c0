#!/usr/bin/env bash
# Start-up, idle CPU and peak memory of the engine's window (window_start, on the main
# screen frame) against the bare SDL2 peer (window_peer), on one private X server.
#
#   bash bench/window/measure.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
#
# Defaults: build/default, 15 runs, 30 seconds. Needs xvfb-run and /usr/bin/time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
runs=${2:-15}
idle=${3:-30}
font=$(fc-match -f '%{file}' ':lang=zh-cn')
exec xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" bash -s "$build" "$runs" "$idle" "$font" \
    "$root/bench/window/idle_sample.sh" <<'INNER'
set -euo pipefail
build=$1 runs=$2 idle=$3 font=$4
source "$5"
start=$build/bench/window/window_start
peer=$build/bench/window/window_peer

# Microseconds from just before exec to the first presented frame, of one run.
once() {
    local t0 t1
    t0=$(date +%s%N)
    t1=$("$@" 2>/dev/null | awk '/^presented/ {print $2}')
    echo "$(( (t1 - t0) / 1000 ))"
}

# Milliseconds, the median of the microseconds on standard input.
median_ms() {
    sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

# CPU used while idle, once start-up has settled, and peak RSS; the program quits itself.
idle_run() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    idle_sample "$pid" 2 "$idle"
    wait "$pid" || true
}

peak() {
    /usr/bin/time -f '%M' -o /tmp/fortydays-rss.$$ "$@" >/dev/null 2>&1
    awk '{printf "%.1f MB", $1/1024}' /tmp/fortydays-rss.$$
    rm -f /tmp/fortydays-rss.$$
}

# The window, the peer and the window on a hardware renderer take turns, run by run and
# each first in its turn, so that a machine whose load changes during the measurement
# weighs on all three alike.
ours_runs=() theirs_runs=() auto_runs=()
for i in $(seq "$runs"); do
    for j in 0 1 2; do
        case $(( (i + j) % 3 )) in
        0) ours_runs+=("$(once "$start")") ;;
        1) theirs_runs+=("$(once "$peer" "$font")") ;;
        2) auto_runs+=("$(once "$start" --auto)") ;;
        esac
    done
done
ours=$(printf '%s\n' "${ours_runs[@]}" | median_ms)
theirs=$(printf '%s\n' "${theirs_runs[@]}" | median_ms)
auto=$(printf '%s\n' "${auto_runs[@]}" | median_ms)
echo "start-up to first frame (median of $runs): window_start $ours ms, window_peer $theirs ms, ratio $(awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "%.2f", a/b}')"
echo "peak RSS to first frame: window_start $(peak "$start"), window_peer $(peak "$peer" "$font")"
echo "with the renderer the game picks (its automatic choice here): start-up $auto ms, peak RSS $(peak "$start" --auto)"
echo "idle ${idle} s, window_start: $(idle_run "$start" --idle "$((idle + 4))")"
echo "idle ${idle} s, window_peer:  $(idle_run "$peer" "$font" --idle "$((idle + 4))")"
INNER
