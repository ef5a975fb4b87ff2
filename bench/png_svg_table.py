"""Prints a pdf417_bench_png_svg JSON report as two tables: the PNG's
compressed data beside zlib's on the same pixels, and the times of ToPng
beside zlib's compression and of ToSvg beside the encode (medians)."""
import sys

from report import INPUTS, read_medians, read_runs, us

median, _ = read_medians(sys.argv[1])
sizes = read_runs(sys.argv[1], "png_size/")

print("| input | scanline bytes | IDAT ours | zlib 1 | zlib 6 | zlib 9 | ours/zlib 6 |")
print("|---|---|---|---|---|---|---|")
for key, label in INPUTS.items():
    run = sizes[f"png_size/{key}"]
    print(f"| {key}: {label} | {run['scanlines']:.0f} | {run['idat']:.0f} | {run['zlib1']:.0f} | {run['zlib6']:.0f} | "
          f"{run['zlib9']:.0f} | {run['idat'] / run['zlib6']:.2f} |")
print()
print("| input | ToPng µs | zlib 1 µs | zlib 6 µs | ToPng/zlib 1 | ToSvg µs | encode µs | ToSvg/encode |")
print("|---|---|---|---|---|---|---|---|")
for key, label in INPUTS.items():
    png = median[f"png/ours/{key}"]
    zlib1 = median[f"png/zlib1/{key}"]
    zlib6 = median[f"png/zlib6/{key}"]
    svg = median[f"svg/ours/{key}"]
    encode = median[f"svg/encode/{key}"]
    print(f"| {key}: {label} | {us(png)} | {us(zlib1)} | {us(zlib6)} | {png / zlib1:.2f} | {us(svg)} | {us(encode)} | "
          f"{svg / encode:.1f} |")
