#!/usr/bin/env python3
"""Prints the error correction benchmark's medians (CPU time, µs) as one table.

    pdf417_bench_error_correction --benchmark_repetitions=9 \
        --benchmark_enable_random_interleaving=true --benchmark_format=json > results.json
    bench/error_correction_table.py results.json
"""
import json
import sys

KERNELS = ["baseline", "portable", "AVX2", "AVX-512", "AVX-512 VNNI", "floor"]

def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    medians = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        _, level, count, kernel = run["run_name"].split("/")
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
        medians[(int(level[5:]), int(count), kernel)] = run["cpu_time"] * scale
    cases = sorted({(level, count) for level, count, _ in medians})
    kernels = [k for k in KERNELS if any((l, c, k) in medians for l, c in cases)]
    print("| level | data codewords | " + " | ".join(kernels) + " | baseline / fastest | fastest / floor |")
    print("|---|---|" + "---|" * (len(kernels) + 2))
    ratio = lambda a, b: "%.2f" % (a / b) if a is not None and b is not None else ""
    for level, count in cases:
        times = {k: medians.get((level, count, k)) for k in kernels}
        fastest = min(t for k, t in times.items() if t is not None and k not in ("baseline", "floor"))
        cells = ["%.3g" % times[k] if times[k] is not None else "" for k in kernels]
        print("| %d | %d | %s | %s | %s |" % (level, count, " | ".join(cells),
                                            ratio(times.get("baseline"), fastest), ratio(fastest, times.get("floor"))))

if __name__ == "__main__":
    main(sys.argv[1])
