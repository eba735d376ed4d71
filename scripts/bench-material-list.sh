#!/bin/sh
# The material list of a 450,000-material catalogue written to the TXT target, beside
# `vrk1dbf dump` of the same base table, in one run; prints the ratio (target <= 3x).
# usage: bench-material-list.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/vrk1-list-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dbf" "$work/tmp"
/usr/bin/python3 "$root/bench/make_large_catalogue.py" "$root/data/catalogue" "$work/source" 450000
"$build/bin/vrk1-make-catalogue" "$work/source" "$work/dbf"
"$build/bin/material_list_bench" "$work/dbf" "$work/tmp" "$build/bin/vrk1dbf"
