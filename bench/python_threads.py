"""The Python module on threads: pdf417.encode(label).png() from 2 Python
threads against 1, and encode_many(format='png') against a Python loop of
the same calls that keeps the files in a list, as encode_many does (a loop
that drops each file reuses one block of memory, which no caller that keeps
its results gets). Beside them the floor of this machine at the time: the
same 2-against-1 for hashlib.sha256 of 64 KiB, a C call that holds no GIL.
Runs are interleaved and repeated; each figure is a median.

    python3 bench/python_threads.py [--repetitions R] [--calls N]
"""
import argparse
import hashlib
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tool import labels  # noqa: E402  (the shipping labels the tool benchmark uses)

import pdf417  # noqa: E402


def per_second(work, threads, calls):
    """Calls a second of `work(i)` for i in range(calls) split over `threads` Python threads."""
    start_line = threading.Barrier(threads + 1)

    def run(first):
        start_line.wait()
        for i in range(first, calls, threads):
            work(i)

    pool = [threading.Thread(target=run, args=(t,)) for t in range(threads)]
    for thread in pool:
        thread.start()
    start_line.wait()
    start = time.perf_counter()
    for thread in pool:
        thread.join()
    return calls / (time.perf_counter() - start)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repetitions", type=int, default=15)
    parser.add_argument("--calls", type=int, default=400)
    args = parser.parse_args()
    items = [line.encode() for line in labels(args.calls).splitlines()]
    block = os.urandom(64 * 1024)

    def ours(i):
        pdf417.encode(items[i]).png()

    def floor(_):
        hashlib.sha256(block).digest()

    has_many = hasattr(pdf417, "encode_many")
    runs = {name: [] for name in ("ours 1", "ours 2", "floor 1", "floor 2", "loop", "many")}
    for _ in range(args.repetitions):
        runs["ours 1"].append(per_second(ours, 1, args.calls))
        runs["ours 2"].append(per_second(ours, 2, args.calls))
        runs["floor 1"].append(per_second(floor, 1, args.calls))
        runs["floor 2"].append(per_second(floor, 2, args.calls))
        # The loop keeps its files, as encode_many returns them.
        start = time.perf_counter()
        files = [pdf417.encode(item).png() for item in items]
        runs["loop"].append(len(items) / (time.perf_counter() - start))
        del files
        if has_many:
            start = time.perf_counter()
            pdf417.encode_many(items, format="png")
            runs["many"].append(len(items) / (time.perf_counter() - start))
    median = {name: statistics.median(values) if values else float("nan") for name, values in runs.items()}

    print(f"processors: {os.cpu_count()}, labels: {len(items)}, repetitions: {args.repetitions}")
    print("| calls a second | 1 thread | 2 threads | 2/1 |")
    print("|---|---|---|---|")
    print(f"| pdf417.encode(label).png() | {median['ours 1']:.0f} | {median['ours 2']:.0f} | "
          f"{median['ours 2'] / median['ours 1']:.2f} |")
    print(f"| floor: hashlib.sha256(64 KiB) | {median['floor 1']:.0f} | {median['floor 2']:.0f} | "
          f"{median['floor 2'] / median['floor 1']:.2f} |")
    print()
    print("| labels to PNG a second | Python loop | encode_many(format='png') | many/loop |")
    print("|---|---|---|---|")
    print(f"| {len(items)} labels | {median['loop']:.0f} | {median['many']:.0f} | {median['many'] / median['loop']:.2f} |")


if __name__ == "__main__":
    main()
