#!/usr/bin/env python3
"""Checks that every battle benchmark builds the same scene each time: run twice in one process
(--benchmark_repetitions=2), each reports the same counters, to the last bit.

    bench/game/counters_repeat.py BENCH_BATTLE [FRAMES]

Each benchmark times FRAMES frames (HV_BENCH_FRAMES, 20 by default) after its usual set-up, so the
check takes seconds. Exits 1 naming each benchmark whose counters moved, that reported none or that
failed; 0 when all agree.

Not for: timing; the figures of these runs mean nothing.
"""
import json
import os
import subprocess
import sys
import tempfile

# The library's own fields of a run; everything else is a counter.
LIBRARY_FIELDS = {
    "name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
    "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
    "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label",
}


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    program = sys.argv[1]
    frames = sys.argv[2] if len(sys.argv) == 3 else "20"
    env = dict(os.environ, HV_BENCH_FRAMES=frames)
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "out.json")
        run = subprocess.run([program, "--benchmark_repetitions=2", f"--benchmark_out={report}",
                              "--benchmark_out_format=json"], env=env, capture_output=True, text=True, check=False)
        if run.returncode != 0 or not os.path.exists(report):
            sys.stderr.write(run.stdout + run.stderr)
            sys.exit(f"counters_repeat: {program} exited {run.returncode}")
        with open(report) as f:
            rows = json.load(f)["benchmarks"]
    runs = {}
    failed = []
    for row in rows:
        if row.get("run_type") != "iteration":
            continue
        if row.get("error_occurred"):
            failed.append(f"{row['run_name']}: {row.get('error_message', 'failed')}")
            continue
        counters = {k: v for k, v in row.items() if k not in LIBRARY_FIELDS}
        runs.setdefault(row["run_name"], []).append(counters)
    for name, reps in sorted(runs.items()):
        if len(reps) != 2:
            failed.append(f"{name}: {len(reps)} repetitions, not 2")
        elif not reps[0]:
            failed.append(f"{name}: no counters")
        elif reps[0] != reps[1]:
            moved = sorted(k for k in set(reps[0]) | set(reps[1]) if reps[0].get(k) != reps[1].get(k))
            failed.append(f"{name}: " + ", ".join(f"{k} {reps[0].get(k)!r} then {reps[1].get(k)!r}" for k in moved))
        else:
            print(f"{name}: " + ", ".join(f"{k} {v!r}" for k, v in sorted(reps[0].items())))
    if not runs:
        failed.append("no benchmark ran")
    for line in failed:
        print(f"counters_repeat: {line}", file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
