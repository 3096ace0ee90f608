#!/usr/bin/env python3
"""Side-by-side timing of two builds, run interleaved (A B A B ...) so that a shared machine's
load falls on both alike. Prints every run, each build's range and median, the ratio of the
medians (B over A) and the load average before and after.

    bench/interleave.py [--runs N] MEASURE BUILD_A BUILD_B

BUILD_A and BUILD_B are build folders (for example /work/wt/base/build/release and
build/release). MEASURE is one of:

  battle-start     `app/halvaster --headless --data-dir NEW --level 30 --frames 7`, the
                   process's wall time, each run on a fresh data folder
  bench:PROGRAM:FILTER
                   a Google Benchmark of the build, `bench/.../PROGRAM
                   --benchmark_filter=FILTER`, its real time per iteration (for a benchmark with
                   several iterations, their mean); FILTER must pick one benchmark

Not for: a benchmark's own statistics; each run here is one start of the program.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def battle_start(build):
    exe = pathlib.Path(build) / "app" / "halvaster"
    with tempfile.TemporaryDirectory() as data:
        t0 = time.monotonic()
        subprocess.run([str(exe), "--headless", "--data-dir", data, "--level", "30", "--frames", "7"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        return (time.monotonic() - t0) * 1000.0


def find_program(build, name):
    hits = sorted(pathlib.Path(build, "bench").rglob(name))
    hits = [h for h in hits if h.is_file() and os.access(h, os.X_OK)]
    if not hits:
        sys.exit(f"interleave: no benchmark program {name} under {build}/bench")
    return hits[0]


def benchmark(build, program, pattern):
    exe = find_program(build, program)
    with tempfile.TemporaryDirectory() as tmp:
        report = pathlib.Path(tmp) / "out.json"
        out = subprocess.run([str(exe), f"--benchmark_filter={pattern}", f"--benchmark_out={report}",
                              "--benchmark_out_format=json"], capture_output=True, text=True, check=False)
        try:
            rows = json.loads(report.read_text())["benchmarks"]
        except (OSError, ValueError, KeyError):
            sys.exit(f"interleave: {exe} gave no benchmark report:\n{out.stderr[-2000:]}")
    rows = [r for r in rows if r.get("run_type", "iteration") == "iteration"]
    if len(rows) != 1:
        sys.exit(f"interleave: the filter {pattern!r} picks {len(rows)} benchmarks of {exe}, not one")
    r = rows[0]
    if "error_message" in r:
        sys.exit(f"interleave: {r['name']}: {r['error_message']}")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
    return r["real_time"] * scale


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--runs", type=int, default=6, help="runs of each build (default 6)")
    p.add_argument("measure")
    p.add_argument("build_a")
    p.add_argument("build_b")
    a = p.parse_args()
    if a.measure == "battle-start":
        measure = battle_start
    elif a.measure.startswith("bench:") and a.measure.count(":") >= 2:
        _, program, pattern = a.measure.split(":", 2)
        measure = lambda build: benchmark(build, program, pattern)  # noqa: E731
    else:
        sys.exit(f"interleave: unknown measure {a.measure!r} (battle-start, or bench:PROGRAM:FILTER)")
    for b in (a.build_a, a.build_b):
        if not pathlib.Path(b).is_dir():
            sys.exit(f"interleave: no build folder {b}")
    # Runs are kept by side, not by folder: the same folder given twice (a noise check) is two sides.
    builds = (("A", a.build_a), ("B", a.build_b))
    before = load()
    runs = {"A": [], "B": []}
    for i in range(a.runs):
        for tag, b in builds:
            ms = measure(b)
            runs[tag].append(ms)
            print(f"run {i + 1} {tag} {ms:9.3f} ms", flush=True)
    after = load()
    for tag, b in builds:
        v = runs[tag]
        print(f"{tag} {b}: {min(v):.3f}-{max(v):.3f} ms, median {statistics.median(v):.3f}")
    ratio = statistics.median(runs["B"]) / statistics.median(runs["A"])
    print(f"B/A of the medians: {ratio:.3f}; load {before} before, {after} after")


if __name__ == "__main__":
    main()
