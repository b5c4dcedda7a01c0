#!/usr/bin/env python3
"""Son's read against simdjson and RapidJSON's SAX reader, repetition by repetition.

    build/default/bench/son/bench_son --benchmark_filter='^Read/(Son|RapidSax|Simdjson)$' \
        --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
        --benchmark_out=run.json
    python3 bench/son/ratios.py run.json [run.json ...]

Pairs the rows' repetitions of the same index within one run (one file), prints each
pair's ratios, then each run's medians and ranges and how many repetitions meet the goals
(Son's time at most 1.25 times simdjson's, its speed at least 1.2 times the SAX reader's),
and the medians and ranges of the DOM and memcpy rows where the run has them.
"""

import json
import statistics
import sys

SIMDJSON_LIMIT = 1.25
SAX_LIMIT = 1.2


def repetitions(benchmarks, name):
    runs = [b for b in benchmarks
            if b.get("run_name") == name and b.get("run_type") == "iteration"]
    runs.sort(key=lambda b: b.get("repetition_index", 0))
    return [b["real_time"] for b in runs]


def spread(values):
    return f"{statistics.median(values):.3f} ({min(values):.3f}–{max(values):.3f})"


def report(path):
    with open(path, encoding="utf-8") as f:
        benchmarks = json.load(f)["benchmarks"]
    son = repetitions(benchmarks, "Read/Son")
    simd = repetitions(benchmarks, "Read/Simdjson")
    sax = repetitions(benchmarks, "Read/RapidSax")
    if not son or len(son) != len(simd) or len(son) != len(sax):
        raise SystemExit(f"ratios.py: {path} lacks matching Read/Son, Read/Simdjson and "
                         "Read/RapidSax repetitions")
    to_simd = [s / j for s, j in zip(son, simd)]
    over_sax = [x / s for s, x in zip(son, sax)]
    print(path)
    for i, (a, b) in enumerate(zip(to_simd, over_sax)):
        print(f"  repetition {i}: Son {son[i]:.3f}, simdjson {simd[i]:.3f}, SAX {sax[i]:.3f}; "
              f"{a:.3f}× simdjson's time, {b:.3f}× SAX's speed")
    met_simd = sum(r <= SIMDJSON_LIMIT for r in to_simd)
    met_sax = sum(r >= SAX_LIMIT for r in over_sax)
    print(f"  Son {spread(son)}, simdjson {spread(simd)}, SAX {spread(sax)}")
    # The other rows, when the run has them: RapidJSON's DOM, and the bandwidth floor.
    for name in ("Read/Rapid", "Read/Memcpy"):
        others = repetitions(benchmarks, name)
        if others:
            print(f"  {name} {spread(others)}")
    print(f"  Son's time {spread(to_simd)}× simdjson's, met in {met_simd} of {len(son)}; "
          f"speed {spread(over_sax)}× SAX's, met in {met_sax} of {len(son)}")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    for path in sys.argv[1:]:
        report(path)


if __name__ == "__main__":
    main()
