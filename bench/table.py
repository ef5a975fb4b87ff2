"""Prints the medians of a Google Benchmark JSON report as one table."""
import sys

from report import INPUTS, read_medians, us

median, allocations = read_medians(sys.argv[1])

print("| input | encode ours µs | C++ API classic µs (allocations) | C++ API fewest µs | encode Zint µs | Zint/ours | Zint/fewest | drawing ours µs | memset µs | drawing/memset | BMP ours µs | write µs | BMP/write |")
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

print()
print("| MicroPDF417 input | ours µs | PDF417 of the same data µs | Zint µs | Zint/ours | ours/PDF417 |")
print("|---|---|---|---|---|---|")
for key in sorted({name.split("/")[2] for name in median if name.startswith("micro/ours/")}):
    ours = median[f"micro/ours/{key}"]
    full = median[f"micro/pdf417/{key}"]
    zint = median[f"micro/zint/{key}"]
    print(f"| {key} | {us(ours)} | {us(full)} | {us(zint)} | {zint / ours:.1f} | {ours / full:.2f} |")
