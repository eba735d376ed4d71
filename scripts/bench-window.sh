#!/bin/sh
# The program's windows on a catalogue of 450,000 materials, offscreen: start, pick list,
# search, sort, pick, similar materials, Re-Index and memory, each figure beside its target.
# usage: bench-window.sh [BUILD_DIR] [RUNS] [PICTURE]   (default: build, 1; PICTURE: a PNG
#   of the pick list after the search, taken in the first run)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
runs=${2:-1}
picture=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/vrk1-window-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/bench/make_large_catalogue.py" "$root/data/catalogue" "$work/source" 450000
"$build/bin/vrk1-make-catalogue" "$work/source" "$work/dbf"
run=1
while [ "$run" -le "$runs" ]; do
  rm -rf "$work/run" && mkdir "$work/run"
  echo "run $run:"
  # A material near the end of the ident order; the search looks for one further on.
  "$build/bin/window_bench" "$root/data" "$work/dbf" "$work/run" L00449000 L0044990 \
    ${picture:+"$picture"} || true
  picture=
  run=$((run + 1))
done
