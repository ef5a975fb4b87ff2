#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds and runs programs
# against it as users do (check-consumers.sh).
#   check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
"$source_dir/tests/install/check-consumers.sh" "$prefix" "$source_dir"
echo "install check passed"
