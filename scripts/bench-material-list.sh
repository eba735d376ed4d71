#!/bin/sh
# The material list of a 450,000-material catalogue written to the TXT target, beside
# `vrk1dbf dump` of the same base table, in one run; prints the ratio (target <= 3x).
# usage: bench-material-list.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/vrk1-list-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source" "$work/dbf" "$work/tmp"
cp "$root"/data/catalogue/*.tsv "$work/source/"
# The shipped base rows repeated under new ident codes up to 450,000 materials.
/usr/bin/python3 - "$work/source/vrk1base.tsv" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, encoding="utf-8").read().splitlines()
head, rows = lines[0], lines[1:]
out = [head]
n = 0
while n < 450000:
    fields = rows[n % len(rows)].split("\t")
    fields[0] = "L%08d" % n
    out.append("\t".join(fields))
    n += 1
open(path, "w", encoding="utf-8").write("\n".join(out) + "\n")
PY
"$build/bin/vrk1-make-catalogue" "$work/source" "$work/dbf"
"$build/bin/material_list_bench" "$work/dbf" "$work/tmp" "$build/bin/vrk1dbf"
