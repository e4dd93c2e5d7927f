"""Checks the JSON of a benchmark run: valid, every case present without an
error, and the figures that the summary's ratios are made of."""
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

runs = {b["name"]: b for b in report["benchmarks"] if b.get("run_type") == "iteration"}
problems = []
for name in ("BM_mainloop2", "BM_reference_step", "BM_quorrel_mainloop",
             "BM_mainloop1", "BM_prelude", "BM_authentication_256"):
    run = runs.get(name)
    if run is None:
        problems.append(f"{name}: missing")
    elif run.get("error_occurred"):
        problems.append(f"{name}: {run.get('error_message')}")
    elif not (run.get("cpu_time", 0) > 0 and run.get("blocks", 0) > 0 and run.get("time_unit")):
        problems.append(f"{name}: no cpu_time, time_unit or blocks")
timing = runs.get("BM_timing_accuracy")
if timing is None or timing.get("error_occurred"):
    problems.append("BM_timing_accuracy: missing or failed")
elif not ("max_error_ms" in timing and timing.get("clock_reads_per_s", 0) > 0):
    problems.append("BM_timing_accuracy: no max_error_ms or clock_reads_per_s")

for p in problems:
    print(f"benchmark JSON: {p}", file=sys.stderr)
sys.exit(1 if problems else 0)
