"""The pdf417 distribution as pip installs it: where it is imported from, its
one version, the wheel's contents and metadata, and its type stubs against
the module and under mypy --strict.

Run by scripts/test-python-package with the virtual environment's Python;
PDF417_SOURCE is the source tree that was installed, PDF417_WHEEL_DIR the
folder `pip wheel` wrote into.
"""
import ast
import importlib.metadata
import json
import os
import re
import subprocess
import sys
import sysconfig
import zipfile
from pathlib import Path

import pytest

import pdf417

SOURCE = Path(os.environ["PDF417_SOURCE"])
WHEEL_DIR = Path(os.environ["PDF417_WHEEL_DIR"])
HERE = Path(__file__).resolve().parent


def cmake_version() -> str:
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(pdf417 VERSION ([0-9.]+)", text).group(1)


def installed_stub() -> Path:
    return Path(sysconfig.get_paths()["purelib"]) / "pdf417-stubs" / "__init__.pyi"


def the_wheel() -> Path:
    wheels = list(WHEEL_DIR.glob("pdf417-*.whl"))
    assert len(wheels) == 1, wheels
    return wheels[0]


def test_the_module_comes_from_the_environment():
    assert "PYTHONPATH" not in os.environ
    assert sys.prefix != sys.base_prefix, "not run in a virtual environment"
    assert Path(pdf417.__file__).parent == Path(sysconfig.get_paths()["platlib"])


def test_one_version_everywhere():
    version = cmake_version()
    package_json = json.loads((SOURCE / "js" / "package.json").read_text())
    assert pdf417.__version__ == version
    assert importlib.metadata.version("pdf417") == version
    assert package_json["version"] == version
    assert the_wheel().name.startswith(f"pdf417-{version}-")


def test_the_wheel_holds_the_module_the_stubs_and_the_metadata():
    with zipfile.ZipFile(the_wheel()) as wheel:
        names = wheel.namelist()
        metadata_name = next(name for name in names if name.endswith(".dist-info/METADATA"))
        metadata = wheel.read(metadata_name).decode()
    assert any(re.fullmatch(r"pdf417\.cpython-.*\.so", name) for name in names), names
    assert {"pdf417-stubs/__init__.pyi", "pdf417-stubs/py.typed"} <= set(names)
    assert not any(name.startswith(("src/", "tests/", "build")) for name in names), names
    if (SOURCE / "LICENSE").exists():
        assert any(name.endswith(".dist-info/LICENSE") for name in names), names
    headers, _, description = metadata.partition("\n\n")
    assert "Name: pdf417" in headers.splitlines()
    assert "License: MIT" in headers.splitlines()
    assert "Classifier: License :: OSI Approved :: MIT License" in headers.splitlines()
    assert "Description-Content-Type: text/markdown" in headers.splitlines()
    assert re.search(r"^Summary: PDF417 barcodes", headers, re.M)
    assert description.startswith("# pdf417\n")


def stub_tree() -> ast.Module:
    return ast.parse(installed_stub().read_text())


def stub_functions(body: list[ast.stmt]) -> dict[str, ast.FunctionDef]:
    return {node.name: node for node in body if isinstance(node, ast.FunctionDef)}


def stub_keywords(function: ast.FunctionDef) -> list[str]:
    arguments = function.args
    return [a.arg for a in arguments.posonlyargs + arguments.args + arguments.kwonlyargs if a.arg != "self"]


def runtime_keywords(function) -> list[str]:
    """The parameter names of pybind11's signature line: "name(a: T, *, b: U = 1) -> R"."""
    signature = function.__doc__.splitlines()[0]
    parameters = signature[signature.index("(") + 1:signature.rindex(")")]
    names = re.findall(r"(?:^|,\s*)(\w+):", parameters)
    return [name for name in names if name != "self"]


def public_names(namespace) -> set[str]:
    return {name for name in dir(namespace) if not name.startswith("_")}


def test_the_stub_names_everything_the_module_has():
    tree = stub_tree()
    stub_names = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            stub_names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            stub_names.add(node.target.id)
    assert {name for name in stub_names if not name.startswith("_")} == public_names(pdf417)
    assert "__version__" in stub_names


def test_the_stub_has_every_keyword_of_every_function_and_method():
    tree = stub_tree()
    functions = stub_functions(tree.body)
    classes = {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}
    for name in public_names(pdf417):
        value = getattr(pdf417, name)
        if callable(value) and not isinstance(value, type):
            assert stub_keywords(functions[name]) == runtime_keywords(value), name
    symbol_stub = classes["Symbol"]
    methods = stub_functions(symbol_stub.body)
    for name in public_names(pdf417.Symbol):
        member = getattr(pdf417.Symbol, name)
        assert name in methods, f"Symbol.{name} is missing from the stub"
        if isinstance(member, property):
            assert any(isinstance(d, ast.Name) and d.id == "property" for d in methods[name].decorator_list), name
        else:
            assert stub_keywords(methods[name]) == runtime_keywords(member), f"Symbol.{name}"


def test_the_stub_lists_every_status_name():
    tree = stub_tree()
    alias = next(node for node in tree.body
                 if isinstance(node, ast.AnnAssign) and node.target.id == "_StatusName")
    names = [element.value for element in alias.value.slice.elts]
    assert names == [pdf417.STATUS[code] for code in sorted(pdf417.STATUS)]


# Calls the stub must refuse, each with what mypy says of it.
WRONG_CALLS = {
    "misspelled_keyword": ('pdf417.encode(b"A", levle=2)', 'Unexpected keyword argument "levle"'),
    "keyword_given_by_position": ('pdf417.encode(b"A", 2)', "Too many positional arguments"),
    "level_as_text": ('pdf417.encode(b"A", level="2")', 'Argument "level" to "encode" has incompatible type "str"'),
    "segments_as_a_dict": ('pdf417.encode({3: b"A"})', 'Argument 1 to "encode" has incompatible type'),
    "png_is_bytes": ('x: str = pdf417.encode(b"A").png()', 'has type "bytes", variable has type "str"'),
    "rows_are_read_only": ('pdf417.encode(b"A").rows = 3', "read-only"),
    "macro_returns_a_list": ('pdf417.encode_macro(b"A").png()', 'Symbol]" has no attribute "png"'),
    "status_is_a_name": ('def f(e: pdf417.Error) -> int:\n    return e.status', "Incompatible return value"),
    "no_such_function": ("pdf417.decode(b'A')", 'Module has no attribute "decode"'),
}


def test_mypy_strict_accepts_the_example_and_reports_wrong_calls(tmp_path):
    (tmp_path / "typed_usage.py").write_text((HERE / "typed_usage.py").read_text())
    for name, (call, _) in WRONG_CALLS.items():
        (tmp_path / f"wrong_{name}.py").write_text(f"import pdf417\n\n{call}\n")
    mypy = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--no-error-summary",
         "--cache-dir", str(tmp_path / "cache"), *sorted(p.name for p in tmp_path.glob("*.py"))],
        cwd=tmp_path, capture_output=True, text=True)
    errors = [line for line in mypy.stdout.splitlines() if ": error:" in line]
    assert not [line for line in errors if line.startswith("typed_usage.py")], mypy.stdout
    for name, (_, message) in WRONG_CALLS.items():
        reported = [line for line in errors if line.startswith(f"wrong_{name}.py:")]
        assert any(message in line for line in reported), (name, reported, mypy.stdout, mypy.stderr)
    assert len(errors) >= len(WRONG_CALLS)


def test_the_example_runs_against_the_module():
    run = subprocess.run([sys.executable, str(HERE / "typed_usage.py")], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
