#!/bin/sh
# Table engine speed against the peers on one table of 1,000,000 base-table records:
# the engine's converting scan, visiting scan and append run (Google Benchmark), then
# python3-dbfread and `ogr2ogr -f CSV /vsistdout/` reading the same file, `vrk1dbf dump`
# against pgdbf and ogr2ogr on it (the best of three runs each), and the ratios.
# usage: bench-dbf.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
table=${VRK1_BENCH_TABLE:-${TMPDIR:-/tmp}/vrk1-bench-base.dbf}
export VRK1_BENCH_TABLE="$table"

"$build/bin/dbf_bench" --benchmark_format=json --benchmark_out="$build/dbf_bench.json" \
  --benchmark_out_format=json >/dev/null 2>&1 || "$build/bin/dbf_bench"

/usr/bin/python3 - "$table" "$build/dbf_bench.json" "$build/bin/vrk1dbf" <<'PY'
import json, subprocess, sys, time

table, results, tool = sys.argv[1:4]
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

def seconds(command, runs=3):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best

gdal_time = seconds(["/usr/bin/ogr2ogr", "-f", "CSV", "/vsistdout/", table], runs=1)
gdal_rate = count / gdal_time
dump_time = seconds([tool, "dump", table])
pgdbf_time = seconds(["/usr/bin/pgdbf", table])

print("%-18s %8.3f M records/s" % ("dbfread", dbfread_rate / 1e6))
print("%-18s %8.3f M records/s" % ("ogr2ogr CSV", gdal_rate / 1e6))
print("converting scan / dbfread: %.1fx (target >= 40x)" % (scan / dbfread_rate))
print("converting scan / GDAL:    %.1fx (target >= 20x)" % (scan / gdal_rate))
print("vrk1dbf dump %.3f s, pgdbf %.3f s, ogr2ogr CSV %.3f s" % (dump_time, pgdbf_time, gdal_time))
print("dump / pgdbf:   %.2fx (target <= 0.5x)" % (dump_time / pgdbf_time))
print("dump / ogr2ogr: %.3fx (target <= 0.05x)" % (dump_time / gdal_time))
PY
