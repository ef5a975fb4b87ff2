"""What the corpus tables share: the inputs' labels and the medians of a
Google Benchmark JSON report."""
import json

INPUTS = {
    "a": "'ABC'", "b": "'Hello, World!'", "c": "shipping label", "d": "licence record",
    "e": "1000 random bytes", "f": "1800 digits", "g": "900 printable",
}


def read_medians(path):
    """Median real time in microseconds by run name, and each median run's
    "allocations" counter where it has one."""
    with open(path) as report:
        runs = json.load(report)["benchmarks"]
    median = {}
    allocations = {}
    for run in runs:
        if run.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
            median[run["run_name"]] = run["real_time"] * scale
            if "allocations" in run:
                allocations[run["run_name"]] = run["allocations"]
    return median, allocations


def us(value):
    return f"{value:,.2f}" if value < 10 else f"{value:,.1f}"


def read_runs(path, prefix):
    """The counters of the single (not repeated) runs whose names start with
    `prefix`, by run name."""
    with open(path) as report:
        runs = json.load(report)["benchmarks"]
    return {run["run_name"].split("/iterations:")[0]: run for run in runs
            if run["run_name"].startswith(prefix) and run.get("run_type") == "iteration"}
