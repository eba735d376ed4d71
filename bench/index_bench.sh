#!/bin/sh
# Index speed on the 1,000,000-record benchmark table (written by dbf_bench, which runs
# first when the table is missing): dbf_index_bench, then `LC_ALL=C sort --parallel=1` of
# the same C(9) keys, and the ratios against the targets.
# usage: bench/index_bench.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
table=${VRK1_BENCH_TABLE:-${TMPDIR:-/tmp}/vrk1-bench-base.dbf}
export VRK1_BENCH_TABLE="$table"
[ -f "$table" ] || "$build/bin/dbf_bench" --benchmark_filter=ConvertingScan >/dev/null

"$build/bin/dbf_index_bench" --benchmark_format=json \
  --benchmark_out="$build/dbf_index_bench.json" --benchmark_out_format=json >/dev/null

/usr/bin/python3 - "$table" "$build/dbf_index_bench.json" "$build/bin/vrk1dbf" <<'PY'
import json, os, subprocess, sys, tempfile, time

table, results, tool = sys.argv[1:4]
runs = {b["name"]: b for b in json.load(open(results))["benchmarks"]}
def ms(name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

env = dict(os.environ, LC_ALL="C")
for field in ("IDENT", "MATNO"):
    with tempfile.NamedTemporaryFile("w+b", suffix=".keys") as keys:
        out = subprocess.run([tool, "eval", table, field], check=True, stdout=subprocess.PIPE).stdout
        keys.write(b"\n".join(line.split(b"\t", 1)[1] for line in out.splitlines()) + b"\n")
        keys.flush()
        best = None
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run(["sort", "--parallel=1", "-o", os.devnull, keys.name], check=True, env=env)
            elapsed = (time.perf_counter() - start) * 1e3
            best = elapsed if best is None else min(best, elapsed)
    index = ms("BM_IndexOn/%s/iterations:3" % field)
    print("IndexOn %-5s %8.0f ms   sort(1) %6.0f ms   ratio %.2f (target <= 1.3)"
          % (field, index, best, index / best))
for cache in (1, 0):
    name = "BM_FindAndRead/cache:%d/repeats:5_median" % cache
    print("Find + record read, %-8s median %6.2f us (target <= %d us)"
          % ("cache" if cache else "NOCACHE", ms(name) * 1e3, 1 if cache else 4))
print("walk in index order     %8.0f ms" % ms("BM_IndexOrderWalk/iterations:3"))
plain = ms("BM_Scan/filtered:0/min_time:2.000")
filtered = ms("BM_Scan/filtered:1/min_time:2.000")
def cpu_ms(name):
    b = runs[name]
    return b["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
print("scan %6.0f ms, filtered (RM > 1000) %6.0f ms, ratio %.2f (target <= 1.3)"
      % (plain, filtered, filtered / plain))
# On a shared machine the wall clock also counts other programs' turns; processor time not.
print("processor time: scan %6.0f ms, filtered %6.0f ms, ratio %.2f (target <= 1.3)"
      % (cpu_ms("BM_Scan/filtered:0/min_time:2.000"), cpu_ms("BM_Scan/filtered:1/min_time:2.000"),
         cpu_ms("BM_Scan/filtered:1/min_time:2.000") / cpu_ms("BM_Scan/filtered:0/min_time:2.000")))
PY
