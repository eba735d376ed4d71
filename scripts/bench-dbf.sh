#!/bin/sh
# Table engine speed against the peers on one table of 1,000,000 base-table records:
# the engine's converting scan, visiting scan and append run (Google Benchmark), then
# python3-dbfread and `ogr2ogr -f CSV /vsistdout/` reading the same file, and the ratios.
# usage: bench-dbf.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
table=${VRK1_BENCH_TABLE:-${TMPDIR:-/tmp}/vrk1-bench-base.dbf}
export VRK1_BENCH_TABLE="$table"

"$build/bin/dbf_bench" --benchmark_format=json --benchmark_out="$build/dbf_bench.json" \
  --benchmark_out_format=json >/dev/null 2>&1 || "$build/bin/dbf_bench"

/usr/bin/python3 - "$table" "$build/dbf_bench.json" <<'PY'
import json, subprocess, sys, time

table, results = sys.argv[1], sys.argv[2]
rates = {b["name"].split("/")[0]: b for b in json.load(open(results))["benchmarks"]}
scan = rates["BM_ConvertingScan"]["items_per_second"]
for name in ("BM_ConvertingScan", "BM_VisitingScan", "BM_AppendRun"):
    b = rates[name]
    print("%-18s %8.2f M records/s  max RSS %.1f MB" % (name[3:], b["items_per_second"] / 1e6,
                                                      b.get("max_rss_MB", 0)))

import dbfread
start = time.perf_counter()
count = 0
for record in dbfread.DBF(table, encoding="cp850"):
    count += 1
dbfread_rate = count / (time.perf_counter() - start)

start = time.perf_counter()
subprocess.run(["/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", table], check=True,
               stdout=subprocess.DEVNULL)
gdal_rate = count / (time.perf_counter() - start)

print("%-18s %8.3f M records/s" % ("dbfread", dbfread_rate / 1e6))
print("%-18s %8.3f M records/s" % ("ogr2ogr CSV", gdal_rate / 1e6))
print("converting scan / dbfread: %.1fx (target >= 40x)" % (scan / dbfread_rate))
print("converting scan / GDAL:    %.1fx (target >= 20x)" % (scan / gdal_rate))
PY
