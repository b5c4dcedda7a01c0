#!/usr/bin/env bash
# Runs one fuzz target for a while, or folds what a run found back into its corpus.
#
#   bash fuzz/run.sh TARGET [SECONDS] [WORKERS]   fuzz (default 600 s, 4 workers)
#   bash fuzz/run.sh merge TARGET                 minimise the run's finds into the corpus
#
# TARGET is son_parser, son_reader, son_mixes, table_reader, script, input_field or xml_reader. The run
# builds the fuzz preset's fuzzer, seeds a working corpus under build/fuzz/work/TARGET from
# the committed one and fuzzes in libFuzzer's fork mode, going on past a finding: every
# crash, leak, hang or huge allocation lands in build/fuzz/work/TARGET/artifacts, and the
# log in .../fuzz.log.
#
# Runs of different targets may go side by side: the build folder is configured once and
# built by one run at a time (build/fuzz.lock), and each target has its own working folder,
# which one run at a time may use. FUZZ_BUILD_JOBS caps the build's jobs (default: every core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

targets="son_parser|son_reader|son_mixes|table_reader|script|input_field|xml_reader"
usage() {
    echo "usage: bash fuzz/run.sh {$targets} [SECONDS] [WORKERS]" >&2
    echo "       bash fuzz/run.sh merge {$targets}" >&2
    exit 2
}

mode=fuzz
if [[ ${1:-} == merge ]]; then
    mode=merge
    shift
fi
target=${1:-}
case $target in
son_parser) binary=fuzz_son_parser dict=fuzz/son.dict max_len=4096 ;;
son_reader) binary=fuzz_son_reader dict=fuzz/son.dict max_len=4096 ;;
son_mixes) binary=fuzz_son_mixes dict=fuzz/son.dict max_len=4096 ;;
table_reader) binary=fuzz_table_reader dict=fuzz/table_reader/table_reader.dict max_len=4096 ;;
script) binary=fuzz_script dict=fuzz/script/script.dict max_len=4096 ;;
input_field) binary=fuzz_input_field dict=fuzz/input_field/input_field.dict max_len=1024 ;;
xml_reader) binary=fuzz_xml_reader dict=fuzz/xml_reader/xml_reader.dict max_len=4096 ;;
*) usage ;;
esac
seconds=${2:-600}
workers=${3:-4}

corpus=fuzz/$target/corpus
work=build/fuzz/work/$target
mkdir -p "$work/corpus" "$work/artifacts"

# One run of a target at a time: a second would share its corpus and artifacts.
exec 8>"$work/run.lock"
if ! flock -n 8; then
    echo "fuzz/run.sh: $target is already running (build/fuzz/work/$target/run.lock)" >&2
    exit 1
fi

# Configured the first time only, and built by one run at a time: a second configure or
# build in the same folder while one is going breaks both. A fuzzer is copied out of the
# build folder before it runs, so that another run's build cannot replace it mid-run.
(
    flock 9
    if [[ ! -f build/fuzz/build.ninja ]]; then
        cmake --preset fuzz >"$work/configure.log" 2>&1 ||
            { cat "$work/configure.log" >&2; exit 1; }
    fi
    cmake --build build/fuzz --target "$binary" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" \
        >"$work/build.log" 2>&1 ||
        { tail -40 "$work/build.log" >&2; exit 1; }
    cp "build/fuzz/fuzz/$target/$binary" "$work/$binary"
) 9>build/fuzz.lock
fuzzer=$work/$binary

# Leaks are findings too; a single input slower than 10 s is a hang.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
common=(-max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512)

if [[ $mode == merge ]]; then
    # The committed inputs stay, by name (tests refer to some of them). Into a fresh copy
    # of them go only the run's inputs that reach new edges: counting edges, not hit
    # counts, keeps the corpus to a few hundred small files. Finds over 2 KiB stay out.
    fresh=$work/merged
    rm -rf "$fresh"
    mkdir -p "$fresh"
    cp "$corpus"/* "$fresh/"
    "$fuzzer" "${common[@]}" -use_counters=0 -merge=1 "$fresh" "$work/corpus" \
        2>"$work/merge.log"
    for file in "$fresh"/*; do
        if [[ ! -e $corpus/$(basename "$file") && $(stat -c %s "$file") -gt 2048 ]]; then
            rm "$file"
        fi
    done
    added=$(($(find "$fresh" -type f | wc -l) - $(find "$corpus" -type f | wc -l)))
    rm -rf "$corpus"
    cp -r "$fresh" "$corpus"
    echo "$target: $added inputs added, $(find "$corpus" -type f | wc -l) in $corpus"
    exit 0
fi

cp -n "$corpus"/* "$work/corpus/" 2>/dev/null || true
"$fuzzer" "${common[@]}" -dict="$dict" -fork="$workers" -ignore_crashes=1 \
    -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" 2>&1 |
    tee "$work/fuzz.log"
echo "$target: $(find "$work/artifacts" -type f | wc -l) artifacts in $work/artifacts"
