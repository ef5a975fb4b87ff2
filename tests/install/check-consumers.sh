#!/usr/bin/env bash
# Builds programs against an installed tree (a cmake --install prefix, or the
# usr/ folder of an unpacked Debian package) as users do, and runs them and
# the installed tool:
#   - through find_package and through pkg-config, with no C++ standard of
#     their own, a program with the C++ interface (encode_rows.cpp): its rows
#     must equal the installed tool's for the same text;
#   - the example host of the record interface, through find_package and,
#     as C++17, with pkg-config's library flags: both must write the same BMP;
#   - the installed tool, writing a PNG.
#   check-consumers.sh PREFIX SOURCE_DIR
set -euo pipefail
prefix="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
text="Hello, World!"

pc_file="$(find "$prefix" -name pdf417.pc -path '*/pkgconfig/*' | head -n 1)"
[ -n "$pc_file" ] || { echo "check-consumers: no pdf417.pc under $prefix"; exit 1; }
PKG_CONFIG_PATH="$(dirname "$pc_file")"
export PKG_CONFIG_PATH
libdir="$(pkg-config --variable=libdir pdf417)"
[ -f "$libdir/libpdf417.so" ] || { echo "check-consumers: pdf417.pc's libdir $libdir has no libpdf417.so"; exit 1; }
includedir="$(pkg-config --variable=includedir pdf417)"
[ -f "$includedir/pdf417/encoder.hpp" ] || { echo "check-consumers: pdf417.pc's includedir $includedir has no pdf417/"; exit 1; }
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

# The installed tool's rows are the reference.
"$prefix/bin/pdf417" --version
"$prefix/bin/pdf417" --format rows "$text" >"$work/tool.rows"

cmake -S "$source_dir/tests/install" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DPDF417_EXAMPLE_HOST="$source_dir/examples/host.cpp" >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/encode_rows" "$text" >"$work/cmake.rows"
cmp "$work/tool.rows" "$work/cmake.rows"
"$work/cmake/host" "$text" "$work/cmake.bmp" >"$work/cmake-host.out"

# shellcheck disable=SC2046
g++ "$source_dir/tests/install/encode_rows.cpp" $(pkg-config --cflags --libs pdf417) -o "$work/pc-encode-rows"
"$work/pc-encode-rows" "$text" >"$work/pc.rows"
cmp "$work/tool.rows" "$work/pc.rows"
# The record interface's header stays usable from C++17.
# shellcheck disable=SC2046
g++ -std=c++17 "$source_dir/examples/host.cpp" -I"$includedir" $(pkg-config --libs pdf417) -o "$work/pc-host"
"$work/pc-host" "$text" "$work/pc.bmp" >"$work/pc-host.out"
grep -qx '9 rows of 103 modules, 2 columns, level 2' "$work/cmake-host.out"
cmp "$work/cmake-host.out" "$work/pc-host.out"
cmp "$work/cmake.bmp" "$work/pc.bmp"

"$prefix/bin/pdf417" -o "$work/hello.png" "$text"
[ "$(od -An -tx1 -N8 "$work/hello.png" | tr -d ' ')" = 89504e470d0a1a0a ] || { echo "check-consumers: the tool wrote no PNG"; exit 1; }
echo "consumers built against $prefix: $(wc -l <"$work/tool.rows") rows equal to the tool's, the record host's BMPs equal"
