"""examples/dask/encode_labels.py over the installed module: 2,000 JSON line
records on a LocalCluster of two workers, and CSV records sent to a running
scheduler; every file written, a sample decoded by zxing-cpp."""
import json
import os
import random
import subprocess
import sys
from pathlib import Path

import numpy
import pytest
import zxingcpp
from PIL import Image

SOURCE = Path(os.environ["PDF417_SOURCE"])
EXAMPLE = SOURCE / "examples" / "dask" / "encode_labels.py"


def label(index: int) -> str:
    return f"SHIP TO: customer {index}\n{random.Random(index).randrange(10**9):09d} Main St\nZIP {index:05d}"


def decode_png(path: Path) -> bytes:
    image = numpy.asarray(Image.open(path).convert("L"))
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.PDF417)
    assert result is not None, f"zxing-cpp found no symbol in {path}"
    return result.bytes


def run_example(*arguments: str) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(EXAMPLE), *arguments], capture_output=True, text=True, timeout=300)


def test_two_thousand_records_on_a_local_cluster(tmp_path):
    records = tmp_path / "labels.jsonl"
    with open(records, "w") as file:
        for index in range(2000):
            record = {"name": f"label-{index:04d}", "data": label(index)}
            if index % 3 == 0:
                record |= {"level": 4, "columns": 5}
            if index % 7 == 0:
                record["compact"] = True
            file.write(json.dumps(record) + "\n")
    output = tmp_path / "out"
    run = run_example("--input", str(records), "--output", str(output), "--workers", "2", "--partition-size", "250")
    assert run.returncode == 0, run.stderr
    assert "wrote 2000 of 2000 records" in run.stdout
    assert "2000 records, 2000 files" in run.stderr  # the last progress line
    files = sorted(output.glob("*.png"))
    assert len(files) == 2000
    for index in (0, 3, 7, 1234, 1999):
        assert decode_png(output / f"label-{index:04d}.png") == label(index).encode()


@pytest.fixture
def scheduler():
    from distributed import LocalCluster

    with LocalCluster(n_workers=1, threads_per_worker=2, processes=True, dashboard_address=None) as cluster:
        yield cluster.scheduler_address


def test_csv_records_on_a_running_scheduler_with_failures_reported(tmp_path, scheduler):
    records = tmp_path / "labels.csv"
    records.write_text('name,data,level\nfirst,"A, B",\nsecond,12345,5\ntoo-high,x,9\n../escape,C,\n')
    output = tmp_path / "out"
    run = run_example("--input", str(records), "--output", str(output), "--scheduler", scheduler,
                      "--format", "svg")
    assert run.returncode == 1, run.stderr
    assert "line 4 (too-high)" in run.stderr and "level" in run.stderr
    assert sorted(p.name for p in output.iterdir()) == ["_escape.svg", "first.svg", "second.svg"]
    assert (output / "first.svg").read_bytes().startswith(b"<")
