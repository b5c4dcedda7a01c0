#!/usr/bin/env bash
# Start and quit of the game with a long leaderboard in its save: `fortydays --headless
# --frames 1` over a save.son of ENTRIES entries (scores in random order), wall and CPU
# time from exec to exit, the quit's write of the whole store included. Then the same
# start with the leaderboard screen opened and drawn before the quit, against a start
# that runs as many frames without it: the difference is that screen's own cost.
#
#   bash bench/save/long_board.sh [BUILD_DIR] [ENTRIES] [RUNS]
#
# Defaults: build/default, 1000000 entries, 9 runs, the programs taking turns run by
# run. Each figure is the median and the range (min–max) of its runs, in milliseconds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/default}
entries=${2:-1000000}
runs=${3:-9}
game=$build/app/fortydays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$entries" "$work/save.son" <<'PY'
import random, sys
count, out = int(sys.argv[1]), sys.argv[2]
random.seed(7)
names = ["张三", "Ann", "李小龙", "player_", "王五", "Bob"]
with open(out, "w", encoding="utf-8") as f:
    f.write('{"SaveActor":[')
    for i in range(count):
        f.write('{"Score":%d,"Name":"%s%d","FullName":"Actor"}, '
                % (random.randint(-100000, 5000000), names[i % 6], i))
    f.write('"List<Actor>"],"CloseMusic":false,"CloseSound":false,'
            '"FullName":"Dictionary<string,any>"}')
PY
printf 'frames 2\nclick PanelTitle/RankButton\nframes 1\nexpect-open PanelRank\n' >"$work/rank.script"
printf 'frames 3\n' >"$work/plain.script"
echo "save.son: $entries entries, $(stat -c %s "$work/save.son") bytes"

# "wall_ms cpu_ms" of one run of the game on a copy of the long save.
once() {
    rm -rf "$work/data"
    mkdir "$work/data"
    cp "$work/save.son" "$work/data/save.son"
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$game" --headless --data-dir "$work/data" "$@" \
        >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    cmp -s <(head -c 64 "$work/save.son") <(head -c 64 "$work/data/save.son") ||
        { echo "the quit did not write the store back" >&2; exit 1; }
    awk '{printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000}' "$work/time"
}

start=() plain=() rank=()
for i in $(seq "$runs"); do
    for j in 0 1 2; do
        case $(( (i + j) % 3 )) in
        0) start+=("$(once --frames 1)") ;;
        1) plain+=("$(once --script "$work/plain.script")") ;;
        2) rank+=("$(once --script "$work/rank.script")") ;;
        esac
    done
done

# "median min max" of column $1 of the runs given.
stats() {
    local column=$1
    shift
    printf '%s\n' "$@" | awk -v c="$column" '{print $c}' | sort -g |
        awk '{a[NR]=$1} END {printf "%.1f %.1f %.1f", a[int((NR+1)/2)], a[1], a[NR]}'
}
echo "start+quit --frames 1: wall_ms $(stats 1 "${start[@]}") cpu_ms $(stats 2 "${start[@]}")"
echo "start, 3 frames, quit: wall_ms $(stats 1 "${plain[@]}") cpu_ms $(stats 2 "${plain[@]}")"
echo "start, leaderboard, quit: wall_ms $(stats 1 "${rank[@]}") cpu_ms $(stats 2 "${rank[@]}")"
# The screen's cost, turn by turn: the leaderboard run less the plain run of the same turn.
paste -d' ' <(printf '%s\n' "${rank[@]}") <(printf '%s\n' "${plain[@]}") |
    awk '{print $2 - $4}' | sort -g |
    awk '{a[NR]=$1} END {printf "leaderboard screen: cpu_ms %.1f %.1f %.1f\n", a[int((NR+1)/2)], a[1], a[NR]}'
echo "runs $runs"
