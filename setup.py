"""Builds the extension module pdf417 with the project's own CMake build.

setuptools only packages: build_ext configures CMake with the Python module
on and the tests off, builds the one target pdf417_python, and copies the
module where setuptools puts extensions. The metadata is in pyproject.toml; the
version is CMake's.
"""
import os
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def cmake_version() -> str:
    """The x.y.z of `project(pdf417 VERSION x.y.z ...)` in CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*pdf417\s+VERSION\s+([0-9]+\.[0-9]+\.[0-9]+)", text)
    if not match:
        raise RuntimeError("CMakeLists.txt has no project(pdf417 VERSION x.y.z)")
    return match.group(1)


class CMakeExtension(Extension):
    """An extension whose sources CMake knows: setuptools compiles nothing."""

    def __init__(self, name: str, target: str) -> None:
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        if not isinstance(ext, CMakeExtension):
            return super().build_extension(ext)
        build_dir = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DPDF417_PYTHON=ON",
            "-DPDF417_BUILD_TESTS=OFF",
            # The interpreter pip runs under (a virtual environment's too).
            f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(self.parallel or os.cpu_count() or 1)
        build = ["cmake", "--build", str(build_dir), "--target", ext.target, "--parallel", jobs]
        for command in (configure, build):
            print(" ".join(command), flush=True)
            subprocess.run(command, check=True)
        built = build_dir / "python" / (ext.name + sysconfig.get_config_var("EXT_SUFFIX"))
        if not built.exists():
            raise RuntimeError(f"CMake did not make {built}")
        destination = Path(self.get_ext_fullpath(ext.name))
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, destination)


setup(
    version=cmake_version(),
    ext_modules=[CMakeExtension("pdf417", target="pdf417_python")],
    # The module's type stubs, as a stub-only package beside it.
    packages=["pdf417-stubs"],
    package_dir={"pdf417-stubs": "bindings/python/pdf417-stubs"},
    package_data={"pdf417-stubs": ["__init__.pyi", "py.typed"]},
    cmdclass={"build_ext": CMakeBuild},
    # Out of build/, which is the CMake build of scripts/build.
    options={"build": {"build_base": "build-python"}},
    zip_safe=False,
)
