"""Prints the medians of a pdf417_bench_fewest JSON report as one table."""
import json
import sys

INPUTS = {
    "a": "'ABC'", "b": "'Hello, World!'", "c": "shipping label", "d": "licence record",
    "e": "1000 random bytes", "f": "1800 digits", "g": "900 printable",
}

with open(sys.argv[1]) as report:
    runs = json.load(report)["benchmarks"]
median = {}
for run in runs:
    if run.get("aggregate_name") == "median":
        # Real time in microseconds.
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
        median[run["run_name"]] = run["real_time"] * scale


def us(value):
    return f"{value:,.2f}" if value < 10 else f"{value:,.1f}"


print("| input | encode fewest µs | encode Zint µs | Zint/fewest | compaction classic µs | compaction fewest µs | fewest/classic |")
print("|---|---|---|---|---|---|---|")
for key, label in INPUTS.items():
    fewest = median[f"encode/fewest/{key}"]
    zint = median[f"encode/zint/{key}"]
    classic_compaction = median[f"compact/classic/{key}"]
    fewest_compaction = median[f"compact/fewest/{key}"]
    print(f"| {key}: {label} | {us(fewest)} | {us(zint)} | {zint / fewest:.1f} | {us(classic_compaction)} | "
          f"{us(fewest_compaction)} | {fewest_compaction / classic_compaction:.1f} |")
