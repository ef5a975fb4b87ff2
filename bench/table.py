"""Prints the medians of a Google Benchmark JSON report as one table."""
import json
import sys

INPUTS = {
    "a": "'ABC'", "b": "'Hello, World!'", "c": "shipping label", "d": "licence record",
    "e": "1000 random bytes", "f": "1800 digits", "g": "900 printable",
}

with open(sys.argv[1]) as report:
    runs = json.load(report)["benchmarks"]
median = {}
allocations = {}
for run in runs:
    if run.get("aggregate_name") == "median":
        # Real time in microseconds.
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
        median[run["run_name"]] = run["real_time"] * scale
        if "allocations" in run:
            allocations[run["run_name"]] = run["allocations"]


def us(value):
    return f"{value:,.2f}" if value < 10 else f"{value:,.1f}"


print("| input | encode ours µs | C++ API classic µs (allocations) | C++ API fewest µs | encode Zint µs | Zint/ours | Zint/fewest | drawing ours µs | memset µs | render/memset | BMP ours µs | write µs | BMP/write |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
for key, label in INPUTS.items():
    encode = median[f"encode/ours/{key}"]
    zint = median[f"encode/zint/{key}"]
    modern = median[f"encode/modern/{key}"]
    modern_allocations = allocations.get(f"encode/modern/{key}", float("nan"))
    fewest = median[f"encode/fewest/{key}"]
    render = median[f"render/pixels/{key}"]
    memset = median[f"render/memset/{key}"]
    bmp = median[f"bmp/ours/{key}"]
    write = median[f"bmp/write/{key}"]
    print(f"| {key}: {label} | {us(encode)} | {us(modern)} ({modern_allocations:.0f}) | {us(fewest)} | {us(zint)} | "
          f"{zint / encode:.1f} | {zint / fewest:.1f} | {us(render)} | {us(memset)} | "
          f"{render / memset:.2f} | {us(bmp)} | {us(write)} | {bmp / write:.2f} |")
