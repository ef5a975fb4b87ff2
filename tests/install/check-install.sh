#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that the licence and the
# manual page are there, and builds and runs programs against it as users do
# (check-consumers.sh).
#   check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in share/doc/pdf417/LICENSE share/doc/pdf417/copyright; do
    [ -s "$prefix/$file" ] || { echo "check-install: $file is not installed"; exit 1; }
done
[ -s "$prefix/share/man/man1/pdf417.1.gz" ] || [ -s "$prefix/share/man/man1/pdf417.1" ] ||
    { echo "check-install: the manual page is not installed"; exit 1; }
"$source_dir/tests/install/check-consumers.sh" "$prefix" "$source_dir"
echo "install check passed"
