"""The tool against Zint's, as whole processes: a batch of labels to PNG
files, and single invocations for PNG and SVG. Runs are interleaved (ours,
Zint's, ours, ...) and each figure is the median over the repetitions of the
operating system's own accounting of the finished child.

    python3 bench/tool.py PDF417_TOOL FLOOR [--labels N] [--repetitions R] [--invocations K]

FLOOR is the program that creates the same number of files, of the size of
our PNG files, the same way but without encoding: the kernel's share and how
it scales with threads.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def labels(count, seed=20261215):
    """Shipping labels: a name, a street, a city, a tracking and a reference number."""
    rng = random.Random(seed)
    names = ["Jan Smit", "Li Wei", "Ana Silva", "Omar Haddad", "Eva Novak", "Kofi Mensah", "Mia Berg"]
    cities = ["Columbus OH", "Austin TX", "Denver CO", "Portland OR", "Tampa FL", "Boise ID"]
    streets = ["Main St", "Oak Ave", "Pine Rd", "Elm St", "Lake Dr"]
    lines = []
    for i in range(count):
        lines.append("SHIP TO: %s %d %s, %s %05d TRK 1Z%010d REF %06d" % (
            rng.choice(names), rng.randint(1, 9999), rng.choice(streets), rng.choice(cities),
            rng.randint(0, 99999), rng.randint(0, 10**10 - 1), i))
    return "\n".join(lines) + "\n"


def run(command, cwd):
    """Wall seconds and CPU seconds (user + system) of one process."""
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime


def batch(tool, floor, count, repetitions, work):
    path = os.path.join(work, "labels.txt")
    with open(path, "w") as f:
        f.write(labels(count))
    commands = {
        "ours --jobs 1": [tool, "--batch", path, "--jobs", "1", "-o", "l{n}.png"],
        "ours --jobs 2": [tool, "--batch", path, "--jobs", "2", "-o", "l{n}.png"],
        "zint --batch": ["zint", "-b", "PDF417", "--batch", "-i", path, "--filetype=PNG"],
        "floor, 1 thread": [floor, ".", "1", str(count), "1660"],
        "floor, 2 threads": [floor, ".", "2", str(count), "1660"],
    }
    figures = {name: [] for name in commands}
    for _ in range(repetitions):
        for name, command in commands.items():
            folder = os.path.join(work, "out")
            shutil.rmtree(folder, ignore_errors=True)
            os.mkdir(folder)
            figures[name].append(run(command, folder))
    shutil.rmtree(os.path.join(work, "out"), ignore_errors=True)
    median = {name: (statistics.median(w for w, _ in runs), statistics.median(c for _, c in runs))
              for name, runs in figures.items()}
    print("Batch of %d labels to PNG files, medians of %d interleaved runs" % (count, repetitions))
    print("| command | wall s | CPU s | CPU per label us |")
    print("|---|---|---|---|")
    for name, (wall, cpu) in median.items():
        print("| %s | %.3f | %.3f | %.1f |" % (name, wall, cpu, cpu / count * 1e6))
    ratios = [c1 / cz for (_, c1), (_, cz) in zip(figures["ours --jobs 1"], figures["zint --batch"])]
    walls = [w2 / w1 for (w1, _), (w2, _) in zip(figures["ours --jobs 1"], figures["ours --jobs 2"])]
    print("\nCPU per label, ours (--jobs 1) / Zint's: median of pairs %.2f (target <= 0.5)" % statistics.median(ratios))
    print("Wall, --jobs 2 / --jobs 1: median of pairs %.2f (target <= 0.6)" % statistics.median(walls))
    floors = [w2 / w1 for (w1, _), (w2, _) in zip(figures["floor, 1 thread"], figures["floor, 2 threads"])]
    print("Wall of the file creation alone, 2 threads / 1: median of pairs %.2f\n" % statistics.median(floors))


def invocations(tool, count, work):
    short = "ABC-123"
    kilobyte = labels(13)[:1000].replace("\n", " ")
    print("Single invocations: CPU per process in ms, medians of %d interleaved pairs" % count)
    print("| input | format | ours | Zint | ours / Zint |")
    print("|---|---|---|---|---|")
    for input_name, text in (("short", short), ("1 KB", kilobyte)):
        for extension in ("png", "svg"):
            ours = [tool, "-o", "ours." + extension, text]
            zint = ["zint", "-b", "PDF417", "-o", "zint." + extension, "-d", text]
            pairs = [(run(ours, work)[1], run(zint, work)[1]) for _ in range(count)]
            o = statistics.median(p[0] for p in pairs)
            z = statistics.median(p[1] for p in pairs)
            ratio = statistics.median(p[0] / p[1] for p in pairs if p[1] > 0)
            print("| %s | %s | %.2f | %.2f | %.2f |" % (input_name, extension.upper(), o * 1e3, z * 1e3, ratio))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("floor")
    parser.add_argument("--labels", type=int, default=10000)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--invocations", type=int, default=50)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pdf417-tool-bench-") as work:
        batch(os.path.abspath(arguments.tool), os.path.abspath(arguments.floor), arguments.labels, arguments.repetitions, work)
        invocations(os.path.abspath(arguments.tool), arguments.invocations, work)


if __name__ == "__main__":
    main()
