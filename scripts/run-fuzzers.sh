#!/bin/sh
# Runs every libFuzzer binary of a fuzz build for FUZZ_SECONDS seconds each (default 60).
# usage: run-fuzzers.sh BUILD_DIR
set -eu
build=${1:?usage: run-fuzzers.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
found=0
for fuzzer in "$build"/fuzz/*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  found=1
  name=$(basename "$fuzzer")
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  echo "fuzzing $name for $seconds s"
  if [ -d "$seeds" ]; then
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$corpus" "$seeds"
  else
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$corpus"
  fi
done
[ "$found" -eq 1 ] || { echo "no fuzzers in $build/fuzz" >&2; exit 1; }
