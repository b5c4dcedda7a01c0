#!/usr/bin/env python3
"""The results table of bench/README.md, from the outputs bench/run.sh leaves.

    python3 bench/report.py RESULTS_DIR README

Reads RESULTS_DIR/{son,tables,repaint,save}.json (Google Benchmark), window.txt
(bench/window/measure.sh), game.txt (bench/window/game.sh) and machine.txt, and replaces what lies between the results
markers of README; the rest of README is kept as written.
"""

import json
import os
import re
import sys

BEGIN = "<!-- results:begin -->"
END = "<!-- results:end -->"

# The goals the numbers are held to: (limit, unit) where a smaller number is better.
TARGET_START_RATIO = 1.3
TARGET_IDLE_CPU = 0.5  # percent of one core
TARGET_REPAINT_MS = 3.5
TARGET_RSS_MB = 40.0

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(results, name):
    with open(os.path.join(results, name + ".json"), encoding="utf-8") as f:
        return json.load(f)["benchmarks"]


def median(benchmarks, run_name):
    """The median aggregate of a repeated benchmark, or its only run."""
    runs = [b for b in benchmarks if b.get("run_name", b["name"]) == run_name]
    for b in runs:
        if b.get("aggregate_name") == "median":
            return b
    singles = [b for b in runs if b.get("run_type") == "iteration"]
    if singles:
        return singles[0]
    raise SystemExit(f"report.py: no result for {run_name}")


def ms(b, key="real_time"):
    return b[key] * TO_MS[b["time_unit"]]


def status(value, limit):
    return "meets" if value <= limit else "**misses**"


def window(results):
    with open(os.path.join(results, "window.txt"), encoding="utf-8") as f:
        text = f.read()

    def find(pattern):
        m = re.search(pattern, text)
        if not m:
            raise SystemExit(f"report.py: window.txt has no match for {pattern!r}")
        return m

    start = find(r"median of (\d+)\): window_start ([\d.]+) ms, window_peer ([\d.]+) ms, ratio ([\d.]+)")
    rss = find(r"peak RSS to first frame: window_start ([\d.]+) MB, window_peer ([\d.]+) MB")
    hw = find(r"\(([^)]*) here\): start-up ([\d.]+) ms, peak RSS ([\d.]+) MB")
    idle_ours = find(r"idle (\d+) s, window_start: cpu ([\d.]+)% .*?peak RSS ([\d.]+) MB")
    idle_peer = find(r"idle \d+ s, window_peer: +cpu ([\d.]+)% .*?peak RSS ([\d.]+) MB")
    return {
        "runs": int(start[1]),
        "start": float(start[2]),
        "peer_start": float(start[3]),
        "ratio": float(start[4]),
        "rss_first": float(rss[1]),
        "peer_rss_first": float(rss[2]),
        "hw_name": hw[1],
        "hw_start": float(hw[2]),
        "hw_rss": float(hw[3]),
        "idle_seconds": int(idle_ours[1]),
        "idle_cpu": float(idle_ours[2]),
        "rss_idle": float(idle_ours[3]),
        "peer_idle_cpu": float(idle_peer[1]),
        "peer_rss_idle": float(idle_peer[2]),
    }


def game(results):
    with open(os.path.join(results, "game.txt"), encoding="utf-8") as f:
        text = f.read()
    found = {}
    for key, label in (("own", "its own renderer choice"), ("soft", "software renderer")):
        m = re.search(rf"game, {label}: cpu ([\d.]+)% .*?peak RSS ([\d.]+) MB, (\d+) threads", text)
        if not m:
            raise SystemExit(f"report.py: game.txt has no line for {label}")
        found[key] = {"cpu": float(m[1]), "rss": float(m[2]), "threads": int(m[3])}
    return found


def machine(results):
    info = {}
    with open(os.path.join(results, "machine.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            info[key] = value
    return info


def son_row(son, kind):
    """Son against the two JSON libraries for 'Write' or 'Read' of the same store."""
    ours = median(son, f"{kind}/Son")
    parts = [f"Son {ms(ours):.2f} ms ({ours['bytes_per_second'] / 1e6:.0f} MB/s)"]
    ratios = []
    for name, label in (("Nlohmann", "nlohmann::json"), ("Rapid", "RapidJSON")):
        other = median(son, f"{kind}/{name}")
        parts.append(f"{label} {ms(other):.2f} ms ({other['bytes_per_second'] / 1e6:.0f} MB/s)")
        ratios.append(f"{ms(other) / ms(ours):.2f}× {label}")
    text = "; ".join(parts) + ". Son's speed: " + ", ".join(ratios)
    if kind == "Read":
        parser = median(son, "Read/SonWithParser")
        text += f". Through the lexer and parser instead of the one-pass reader: {ms(parser):.2f} ms"
        # Built only where libsimdjson-dev is installed.
        if any(b.get("run_name", b["name"]) == "Read/Simdjson" for b in son):
            limit = median(son, "Read/Simdjson")
            text += (f". simdjson, the parse-speed limit: {ms(limit):.2f} ms, Son "
                     f"{ms(limit) / ms(ours):.2f}× its speed")
    return text


def table(results, build_label):
    son = load(results, "son")
    tables = load(results, "tables")
    repaint = load(results, "repaint")
    save = load(results, "save")
    win = window(results)
    info = machine(results)
    b = build_label

    files = median(tables, "FromFiles")
    memory = median(tables, "FromMemory")
    frame = median(repaint, "FullRepaint/process_time/real_time")
    frame_cpu = ms(frame, "cpu_time")
    cold_text = median(repaint, "FirstFrameColdText")
    played = game(results)
    own, soft = played["own"], played["soft"]
    hw_ratio = win["hw_start"] / win["peer_start"]
    picked = win["hw_name"]
    idle_worst = max(win["idle_cpu"], soft["cpu"], own["cpu"])
    rss_peak = max(win["rss_first"], win["rss_idle"], soft["rss"])
    rss_own = max(own["rss"], win["hw_rss"])

    save_parts = []
    for entries in (100, 1000):
        lat = median(save, f"BM_DirtyFrameLatency/{entries}/iterations:2000")
        text_only = median(save, f"BM_SonTextOnly/{entries}")
        save_parts.append(
            f"{entries} entries: median {lat['median_us'] / 1000:.2f} ms, "
            f"p99 {lat['p99_us'] / 1000:.2f} ms (of 2000 writes; the Son text alone "
            f"{ms(text_only) * 1000:.0f} µs)")

    rows = [
        ("Son write, 10,000-entry leaderboard store vs JSON libraries", son_row(son, "Write"),
         "—", "—", f"`{b}/bench/son/bench_son`"),
        ("Son read into the same typed values", son_row(son, "Read"), "—", "—",
         f"`{b}/bench/son/bench_son`"),
        ("Table load: the three tables from `resources/Tables/*.bytes` into `cfg::Tables`",
         f"{ms(files) * 1000:.1f} µs from the files ({int(files['bytes'])} bytes, "
         f"{int(files['goods'])} goods, {int(files['popups'])} popups); decoding alone "
         f"{ms(memory) * 1000:.2f} µs", "—", "—", f"`{b}/bench/tables/bench_tables`"),
        ("Cold start to first frame, software renderer (Xvfb)",
         f"{win['start']:.1f} ms vs the bare SDL2 peer {win['peer_start']:.1f} ms: "
         f"**{win['ratio']:.2f}×** (median of {win['runs']}); drawing the first frame's "
         f"text from nothing costs {ms(cold_text):.1f} ms on its own",
         f"≤ {TARGET_START_RATIO}× the peer", status(win["ratio"], TARGET_START_RATIO),
         f"`bash bench/window/measure.sh`; `{b}/bench/window/repaint_bench --benchmark_filter=FirstFrameColdText`"),
        (f"Cold start to first frame with the renderer the game picks ({picked})",
         f"{win['hw_start']:.1f} ms: **{hw_ratio:.2f}×** the peer",
         f"≤ {TARGET_START_RATIO}× the peer", status(hw_ratio, TARGET_START_RATIO),
         "`bash bench/window/measure.sh` (`window_start --auto`)"),
        (f"Idle CPU over {win['idle_seconds']} s",
         f"main screen **{win['idle_cpu']:.2f} %** of a core (peer {win['peer_idle_cpu']:.2f} %); "
         f"the game on its title screen **{soft['cpu']:.2f} %** on the software renderer, "
         f"**{own['cpu']:.2f} %** on its own choice",
         f"≤ {TARGET_IDLE_CPU} %", status(idle_worst, TARGET_IDLE_CPU),
         "`bash bench/window/measure.sh`, `bash bench/window/game.sh`"),
        ("Full repaint of the main screen, software renderer, 720×1280",
         f"**{frame_cpu:.2f} ms** CPU a frame ({ms(frame):.2f} ms wall, "
         f"{int(frame['commands'])} draw commands)",
         f"≤ {TARGET_REPAINT_MS} ms", status(frame_cpu, TARGET_REPAINT_MS),
         f"`{b}/bench/window/repaint_bench --benchmark_filter=FullRepaint`"),
        ("Peak resident memory, software renderer",
         f"**{rss_peak:.1f} MB**: main-screen window {win['rss_first']:.1f} MB to the first "
         f"frame, {win['rss_idle']:.1f} MB over the idle run; the game on its title screen "
         f"{soft['rss']:.1f} MB; peer {win['peer_rss_first']:.1f} / {win['peer_rss_idle']:.1f} MB",
         f"≤ {TARGET_RSS_MB:.0f} MB", status(rss_peak, TARGET_RSS_MB),
         "`bash bench/window/measure.sh`, `bash bench/window/game.sh`"),
        (f"Peak resident memory with the renderer the game picks ({picked})",
         f"**{rss_own:.1f} MB**: the game on its title screen {own['rss']:.1f} MB "
         f"({own['threads']} threads), main-screen window {win['hw_rss']:.1f} MB",
         f"≤ {TARGET_RSS_MB:.0f} MB", status(rss_own, TARGET_RSS_MB),
         "`bash bench/window/game.sh`, `bash bench/window/measure.sh`"),
        ("Save store write latency: a dirty store's end-of-frame write (text, sync, rename, "
         f"folder sync; temporary folder on {info['tmpfs']})",
         "; ".join(save_parts), "—", "—",
         f"`{b}/bench/save/bench_save --benchmark_filter=DirtyFrameLatency`"),
    ]

    lines = [
        f"Measured {info['date']} on {info['cpu']}, {info['cores']} cores, {info['os']} "
        f"(Linux {info['kernel']}), {info['compiler']}, {info['build']} build; "
        f"generated by `bash bench/run.sh`; load average {info['load']} (before / after).",
        "",
        "| Measure | Result | Target | Status | Command |",
        "| --- | --- | --- | --- | --- |",
    ]
    for row in rows:
        lines.append("| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |")
    missed = [row[0] for row in rows if row[3] != "meets" and row[3] != "—"]
    lines.append("")
    if missed:
        lines.append("Missed on this run: " + "; ".join(missed) + ".")
    else:
        lines.append("Every measure with a target met it on this run.")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    results, readme = sys.argv[1], sys.argv[2]
    repo = os.path.dirname(os.path.dirname(os.path.abspath(readme)))
    build = os.path.dirname(os.path.dirname(os.path.abspath(results)))
    label = os.path.relpath(build, repo)
    if label.startswith(".."):
        label = build
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        raise SystemExit(f"report.py: {readme} lacks the {BEGIN} / {END} markers")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(readme, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + table(results, label) + "\n" + END + tail)


if __name__ == "__main__":
    main()
