"""Prints the table of bench/compare-commit from its lines on stdin:
"commit|tree benchmark nanoseconds", one a run."""
import collections
import statistics
import sys


def main():
    commit = sys.argv[1]
    times = collections.defaultdict(lambda: {"commit": [], "tree": []})
    for line in sys.stdin:
        side, name, nanoseconds = line.split()
        times[name][side].append(float(nanoseconds))
    print(f"| benchmark | {commit} median ns | tree median ns | tree/{commit} | "
          f"{commit} min ns | tree min ns | tree/{commit} |")
    print("|---|---|---|---|---|---|---|")
    for name, sides in times.items():
        if not sides["commit"] or not sides["tree"]:
            continue
        theirs, ours = statistics.median(sides["commit"]), statistics.median(sides["tree"])
        low_theirs, low_ours = min(sides["commit"]), min(sides["tree"])
        print(f"| {name} | {theirs:.0f} | {ours:.0f} | {ours / theirs:.3f} | "
              f"{low_theirs:.0f} | {low_ours:.0f} | {low_ours / low_theirs:.3f} |")


if __name__ == "__main__":
    main()
