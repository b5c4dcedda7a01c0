#!/usr/bin/env bash
# Every measurement of bench/, run once, and bench/README.md's results table rewritten
# from what was measured:
#
#   bash bench/run.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/default, configured with the default preset if it does not
# exist yet; the benchmark programs are built (or brought up to date) first. The raw
# outputs stay in BUILD_DIR/bench/results. Needs python3, xvfb-run and /usr/bin/time.
# Takes about six minutes, most of it the four 30-second idle runs, the start-ups and the
# web build's first visits (bench/web/run.sh, which also builds the web preset).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/default}
build=$(mkdir -p "$build" && cd "$build" && pwd)

if [[ ! -f $build/CMakeCache.txt ]]; then
    if [[ $build == "$root/build/default" ]]; then
        cmake --preset default -S "$root"
    else
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
fi
cmake --build "$build" --target bench_son bench_save bench_tables repaint_bench window_start \
    window_peer fortydays

out=$build/bench/results
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.txt
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Google Benchmark programs: JSON to a file, the usual console table to the terminal.
gbench() {
    local name=$1
    shift
    echo "== $name: $*" | sed "s|$build/||"
    "$@" --benchmark_out="$out/$name.json" --benchmark_out_format=json
}

gbench son "$build/bench/son/bench_son" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
gbench tables "$build/bench/tables/bench_tables" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
gbench repaint "$build/bench/window/repaint_bench" --benchmark_filter='^(FullRepaint|FirstFrameColdText)' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
gbench save "$build/bench/save/bench_save" \
    --benchmark_filter='BM_DirtyFrameLatency|BM_SonTextOnly/(100|1000)$'

echo "== window: bash bench/window/measure.sh"
bash "$root/bench/window/measure.sh" "$build" | tee "$out/window.txt"
echo "== game: bash bench/window/game.sh"
bash "$root/bench/window/game.sh" "$build" | tee "$out/game.txt"

# The machine, for the table's header.
cxx=$(awk -F= '/^CMAKE_CXX_COMPILER:/ {print $2}' "$build/CMakeCache.txt")
{
    echo "cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)"
    echo "cores=$(nproc)"
    echo "os=$(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "kernel=$(uname -r)"
    echo "compiler=$("$cxx" --version | head -1)"
    echo "build=$(awk -F= '/^CMAKE_BUILD_TYPE:/ {print $2}' "$build/CMakeCache.txt")"
    echo "date=$(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "tmpfs=$(df -T "${TMPDIR:-/tmp}" | awk 'NR == 2 {print $2}')"
    echo "load=$load_before / $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/machine.txt"

python3 "$root/bench/report.py" "$out" "$root/bench/README.md"
echo "== bench/README.md updated from $out"

echo "== web: bash bench/web/run.sh"
bash "$root/bench/web/run.sh"
