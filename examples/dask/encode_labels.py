#!/usr/bin/env python3
"""Encodes many labels into PDF417 image files on a Dask cluster.

Reads records from --input (JSON lines with "name", "data" and optionally
any keyword of pdf417.encode; or CSV with a name,data header, other columns
being such keywords), cuts them into partitions, encodes each partition on
a worker with the pdf417 module and writes one image file a record into
--output. Starts a LocalCluster of --workers processes, or uses the running
scheduler at --scheduler. Every worker needs the pdf417 module and, with a
cluster of several machines, the output folder (a shared file system).
"""
from __future__ import annotations

import argparse
import csv
import itertools
import json
import os
import re
import sys
import time
from pathlib import Path
from typing import Any, Iterable, Iterator

# The keywords of pdf417.encode that a record may set, with their types.
ENCODE_OPTIONS: dict[str, type] = {
    "level": int,
    "columns": int,
    "rows": int,
    "aspect": float,
    "row_height": float,
    "compact": bool,
    "eci": int,
    "reader_init": bool,
    "classic": bool,
}
FORMATS = ("png", "svg", "bmp")

Record = dict[str, Any]


def parse_arguments(argv: list[str] | None = None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(
        description="Encode records into PDF417 image files on a Dask cluster (a LocalCluster by default).")
    parser.add_argument("--input", "-i", required=True, type=Path,
                        help="records: JSON lines (name, data, optional encode keywords) or CSV with a name,data "
                             "header; .csv files are read as CSV, anything else as JSON lines")
    parser.add_argument("--output", "-o", required=True, type=Path, help="folder for the image files (created)")
    parser.add_argument("--format", "-f", choices=FORMATS, default="png", help="image format (default png)")
    parser.add_argument("--scale", type=int, default=2, help="pixels a module (default 2)")
    parser.add_argument("--workers", "-w", type=int, default=os.cpu_count() or 1,
                        help="worker processes of the LocalCluster (default: one a CPU)")
    parser.add_argument("--threads-per-worker", type=int, default=1,
                        help="threads in each LocalCluster worker (default 1)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="use the running scheduler at ADDRESS (tcp://host:8786) instead of a LocalCluster")
    parser.add_argument("--partition-size", type=int, default=500,
                        help="records a partition, the unit of work sent to a worker (default 500)")
    parser.add_argument("--quiet", "-q", action="store_true", help="no progress lines")
    arguments = parser.parse_args(argv)
    if arguments.workers < 1 or arguments.threads_per_worker < 1 or arguments.partition_size < 1:
        parser.error("--workers, --threads-per-worker and --partition-size must be at least 1")
    if arguments.scale < 1:
        parser.error("--scale must be at least 1")
    return arguments


def read_records(path: Path) -> Iterator[Record]:
    """The records of a CSV or JSON lines file, one by one, with their line numbers."""
    with open(path, newline="", encoding="utf-8") as file:
        if path.suffix.lower() == ".csv":
            reader = csv.DictReader(file)
            if not reader.fieldnames or not {"name", "data"} <= set(reader.fieldnames):
                raise SystemExit(f"{path}: a CSV file needs a name,data header")
            for record in reader:
                yield {key: value for key, value in record.items() if value not in (None, "")} | {
                    "data": record["data"] or "", "line": reader.line_num}
        else:
            for number, line in enumerate(file, start=1):
                if line.strip():
                    record = json.loads(line)
                    if not isinstance(record, dict) or "name" not in record or "data" not in record:
                        raise SystemExit(f"{path}:{number}: a record is an object with name and data")
                    yield record | {"line": number}


def encode_options(record: Record) -> dict[str, Any]:
    """The record's encode keywords, converted from CSV's text where needed."""
    options: dict[str, Any] = {}
    for key, kind in ENCODE_OPTIONS.items():
        if key in record:
            value = record[key]
            if isinstance(value, str):
                value = value.strip().lower() in ("1", "true", "yes") if kind is bool else kind(value)
            options[key] = value
    return options


def file_name(name: str) -> str:
    """The record's name as a file name: no folders, nothing hidden."""
    safe = re.sub(r"[^A-Za-z0-9._-]", "_", str(name)).lstrip(".")
    return safe or "_"


def encode_records(records: list[Record]) -> list[Any]:
    """A symbol (or the pdf417.Error) for each record, in order.

    The one place that calls the encoder: records that share their options
    go to the module's batch call together, which encodes them on threads
    outside the interpreter's lock.
    """
    import pdf417

    groups: dict[tuple[tuple[str, Any], ...], list[int]] = {}
    results: list[Any] = [None] * len(records)
    for index, record in enumerate(records):
        try:
            options = tuple(sorted(encode_options(record).items()))
        except ValueError as error:
            results[index] = error
            continue
        groups.setdefault(options, []).append(index)
    for options, indices in groups.items():
        try:
            encoded = pdf417.encode_many([records[i]["data"] for i in indices], **dict(options))
        except (pdf417.Error, TypeError, ValueError) as error:
            encoded = [error] * len(indices)
        for index, result in zip(indices, encoded):
            results[index] = result
    return results


def encode_partition(records: list[Record], output: str, image_format: str, scale: int) -> dict[str, Any]:
    """Runs on a worker: encodes the records and writes their files.

    Returns how many files were written and a message for each failure.
    """
    folder = Path(output)
    written = 0
    failures = []
    for record, result in zip(records, encode_records(records)):
        if isinstance(result, Exception):
            failures.append(f"line {record['line']} ({record['name']}): {result}")
            continue
        image = getattr(result, image_format)(scale=scale)
        (folder / f"{file_name(record['name'])}.{image_format}").write_bytes(image)
        written += 1
    return {"records": len(records), "written": written, "failures": failures}


def partitions(records: Iterable[Record], size: int) -> Iterator[list[Record]]:
    iterator = iter(records)
    while chunk := list(itertools.islice(iterator, size)):
        yield chunk


def connect(arguments: argparse.Namespace) -> Any:
    """A client of the scheduler given, or of a new LocalCluster."""
    from distributed import Client, LocalCluster

    if arguments.scheduler:
        return Client(arguments.scheduler)
    cluster = LocalCluster(n_workers=arguments.workers, threads_per_worker=arguments.threads_per_worker,
                           processes=True, dashboard_address=None)
    return Client(cluster)


def run(arguments: argparse.Namespace) -> int:
    from distributed import as_completed

    arguments.output.mkdir(parents=True, exist_ok=True)
    output = str(arguments.output.resolve())
    totals = {"records": 0, "written": 0}
    failures: list[str] = []
    with connect(arguments) as client:
        # Timed from here: the records a second leave out starting the cluster.
        start = time.monotonic()
        workers = max(1, len(client.scheduler_info()["workers"]))
        if not arguments.quiet:
            print(f"{workers} workers at {client.scheduler_info()['address']}", file=sys.stderr, flush=True)
        # Reads ahead only as far as the workers can take: a few partitions
        # each in flight, the next submitted as one finishes.
        pending = partitions(read_records(arguments.input), arguments.partition_size)
        in_flight = as_completed()
        for chunk in itertools.islice(pending, 2 * workers):
            in_flight.add(client.submit(encode_partition, chunk, output, arguments.format, arguments.scale, pure=False))
        for future in in_flight:
            result = future.result()
            future.release()
            totals["records"] += result["records"]
            totals["written"] += result["written"]
            failures += result["failures"]
            for chunk in itertools.islice(pending, 1):
                in_flight.add(client.submit(encode_partition, chunk, output, arguments.format, arguments.scale,
                                            pure=False))
            if not arguments.quiet:
                elapsed = time.monotonic() - start
                print(f"{totals['records']} records, {totals['written']} files, {len(failures)} failed, "
                      f"{totals['records'] / max(elapsed, 1e-9):.0f} records/s", file=sys.stderr, flush=True)
        elapsed = time.monotonic() - start
    for failure in failures:
        print(f"failed: {failure}", file=sys.stderr)
    print(f"wrote {totals['written']} of {totals['records']} records to {output} in {elapsed:.1f} s")
    return 1 if failures else 0


def main(argv: list[str] | None = None) -> int:
    return run(parse_arguments(argv))


if __name__ == "__main__":
    sys.exit(main())
