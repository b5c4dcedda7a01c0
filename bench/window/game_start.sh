#!/usr/bin/env bash
# The game itself (app/fortydays) to its first presented frame against the bare SDL2 peer
# (window_peer), both measured the same way: the first_frame_probe library, preloaded,
# reports wall time, CPU time and peak RSS at the first SDL_RenderPresent and ends the
# process there. One private X server, the programs taking turns run by run.
#
#   bash bench/window/game_start.sh [BUILD_DIR] [RUNS]
#
# Rows: the game with its data folder kept from run to run (the font remembered, as on
# every start after the first), the game on a fresh data folder each run (fontconfig
# asked), and the peer. Each gives the median and the range of its runs; the ratios are
# taken within each turn and their median and range given. Then the instructions to
# the first frame under callgrind (one run each, not disturbed by the machine's load).
# Needs xvfb-run; valgrind for the instruction counts. With FIRST_FRAME_SMAPS=FILE in its
# environment the probe also copies /proc/self/smaps there at the first frame, to see
# where the resident memory lies.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
runs=${2:-15}
font=$(fc-match -f '%{file}' ':lang=zh-cn')
exec xvfb-run -a -s "-screen 0 1024x1400x24 -nolisten tcp" bash -s "$build" "$runs" "$font" <<'INNER'
set -euo pipefail
build=$1 runs=$2 font=$3
probe=$build/bench/window/libfirst_frame_probe.so
game=$build/app/fortydays
peer=$build/bench/window/window_peer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kept=$work/kept
mkdir -p "$kept"
# Audio opens after the first frame; the dummy driver keeps a machine without sound quiet.
export SDL_AUDIODRIVER=dummy
"$game" --data-dir "$kept" --frames 1 --headless >/dev/null 2>&1 || true
LD_PRELOAD=$probe "$game" --data-dir "$kept" >/dev/null 2>&1 || true

# "wall_us cpu_us rss_kib" of one run.
once() {
    local t0 line
    t0=$(date +%s%N)
    line=$(LD_PRELOAD=$probe "$@" 2>&1 >/dev/null | awk '/^first-frame/ {print $2, $3, $4}')
    [[ -n $line ]] || { echo "no first frame from $*" >&2; exit 1; }
    read -r t1 cpu rss <<<"$line"
    echo "$(( (t1 - t0) / 1000 )) $cpu $rss"
}

kept_runs=() fresh_runs=() peer_runs=()
for i in $(seq "$runs"); do
    for j in 0 1 2; do
        case $(( (i + j) % 3 )) in
        0) kept_runs+=("$(once "$game" --data-dir "$kept")") ;;
        1) rm -rf "$work/fresh"; mkdir "$work/fresh"
           fresh_runs+=("$(once "$game" --data-dir "$work/fresh")") ;;
        2) peer_runs+=("$(once "$peer" "$font")") ;;
        esac
    done
done

# "median min max" of column $1 (1 wall, 2 CPU, 3 RSS) scaled by $2.
stats() {
    awk -v c="$1" -v s="$2" '{print $c / s}' | sort -g |
        awk '{a[NR]=$1} END {printf "%.1f %.1f %.1f", a[int((NR+1)/2)], a[1], a[NR]}'
}
# "median min max" of the per-turn ratios of column $1 between two lists of runs.
ratios() {
    paste -d' ' <(printf '%s\n' "${!2}") <(printf '%s\n' "${!3}") |
        awk -v c="$1" '{print $c / $(c + 3)}' | sort -g |
        awk '{a[NR]=$1} END {printf "%.2f %.2f %.2f", a[int((NR+1)/2)], a[1], a[NR]}'
}
for name in kept fresh peer; do
    list=${name}_runs[@]
    echo "$name wall_ms $(printf '%s\n' "${!list}" | stats 1 1000) cpu_ms $(printf '%s\n' "${!list}" | stats 2 1000) rss_mb $(printf '%s\n' "${!list}" | stats 3 1024)"
done
for name in kept fresh; do
    echo "$name/peer wall $(ratios 1 ${name}_runs[@] peer_runs[@]) cpu $(ratios 2 ${name}_runs[@] peer_runs[@]) rss $(ratios 3 ${name}_runs[@] peer_runs[@])"
done
echo "runs $runs"

if command -v valgrind >/dev/null; then
    # The process's own count: D-Bus may fork a helper whose count is printed too.
    count() {
        LD_PRELOAD=$probe valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            awk '/== Command:/ {pid = $1} /Collected :/ && $1 == pid {print $4}'
    }
    echo "instructions kept $(count "$game" --data-dir "$kept") fresh $(rm -rf "$work/fresh"; mkdir "$work/fresh"; count "$game" --data-dir "$work/fresh") peer $(count "$peer" "$font")"
fi
INNER
