#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the example host
# against it twice, through find_package and through pkg-config; both hosts
# must produce the same file, and the installed tool must run.
#   check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
libdir="$(dirname "$(find "$prefix" -name 'libpdf417.so' | head -n 1)")"

cmake -S "$source_dir/tests/install" -B "$work/cmake-host" -DCMAKE_PREFIX_PATH="$prefix" \
    -DPDF417_HOST_SOURCE="$source_dir/examples/host.cpp" >/dev/null
cmake --build "$work/cmake-host" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-host/host" "Hello, World!" "$work/cmake.bmp" | tee "$work/cmake.out"

export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
g++ -std=c++17 "$source_dir/examples/host.cpp" $(pkg-config --cflags --libs pdf417) -o "$work/pc-host"
LD_LIBRARY_PATH="$libdir" "$work/pc-host" "Hello, World!" "$work/pc.bmp" | tee "$work/pc.out"

grep -q '^9 rows of 103 modules, 2 columns, level 2$' "$work/cmake.out"
cmp "$work/cmake.bmp" "$work/pc.bmp"
cmp "$work/cmake.out" "$work/pc.out"
"$prefix/bin/pdf417" --version
echo "install check passed"
