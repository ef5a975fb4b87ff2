"""Prints the medians of a pdf417_bench_fewest JSON report as one table."""
import sys

from report import INPUTS, read_medians, us

median, _ = read_medians(sys.argv[1])

print("| input | encode fewest µs | encode Zint µs | Zint/fewest | compaction classic µs | compaction fewest µs | fewest/classic |")
print("|---|---|---|---|---|---|---|")
for key, label in INPUTS.items():
    fewest = median[f"encode/fewest/{key}"]
    zint = median[f"encode/zint/{key}"]
    classic_compaction = median[f"compact/classic/{key}"]
    fewest_compaction = median[f"compact/fewest/{key}"]
    print(f"| {key}: {label} | {us(fewest)} | {us(zint)} | {zint / fewest:.1f} | {us(classic_compaction)} | "
          f"{us(fewest_compaction)} | {fewest_compaction / classic_compaction:.1f} |")
