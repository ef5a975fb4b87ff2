"""Prints a pdf417_bench_print JSON report as a table: ToPdf and ToEps of
the largest symbols beside their encode (medians)."""
import sys

from report import read_medians, us

median, _ = read_medians(sys.argv[1])

print("| symbol | encode µs | ToPdf µs | ToPdf/encode | ToEps µs | ToEps/encode |")
print("|---|---|---|---|---|---|")
for arg, label in (("0", "2710 digits"), ("1", "1108 random bytes")):
    encode = median[f"Encode/{arg}"]
    pdf = median[f"ToPdf/{arg}"]
    eps = median[f"ToEps/{arg}"]
    print(f"| {label}, level 0 | {us(encode)} | {us(pdf)} | {pdf / encode:.2f} | {us(eps)} | {eps / encode:.2f} |")
