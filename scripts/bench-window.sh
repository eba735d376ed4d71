#!/bin/sh
# The program's windows on large catalogues, offscreen: start, pick list, search, sort, pick,
# similar materials, Re-Index and memory, at each catalogue size given, in one run. Prints
# each figure at every size beside its target, and the ratio of the last size to the first
# (start and first rows must not grow with the catalogue: ratio <= 1.2).
# usage: bench-window.sh [-b BUILD_DIR] [-r RUNS] [-m STARTS] [-p PICTURE] [CATALOGUE ...]
#   CATALOGUE  a number of materials (a catalogue of that many is made for the run) or a
#              folder holding the five tables (e.g. one made once with
#              bench/make_large_catalogue.py and vrk1-make-catalogue); default: 450000 4500000
#   BUILD_DIR  default: build;  RUNS: default 1;  PICTURE: a PNG of the pick list after the
#              search, taken in the first run at the first size
#   STARTS     program starts per size and run, default 3: each figure of a run is their
#              median (their largest for memory), the sizes taking turns, so that a moment
#              of other work on the machine neither makes nor breaks a ratio
# Each size first gets one start on its own: the first start after a change of the tables
# builds the indexes ("first start, indexes built"); the runs then start as users usually
# do, with the indexes of the last run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=build
runs=1
starts=3
picture=
while getopts b:r:m:p: option; do
  case $option in
    b) build=$OPTARG ;;
    r) runs=$OPTARG ;;
    m) starts=$OPTARG ;;
    p) picture=$OPTARG ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- 450000 4500000
work=$(mktemp -d "${TMPDIR:-/tmp}/vrk1-window-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Qt wants a private runtime folder and says so on every start when there is none.
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR="$work/xdg"

# The tables of each size: a folder given, or a catalogue made here.
n=0
for catalogue in "$@"; do
  n=$((n + 1))
  if [ -d "$catalogue" ]; then
    echo "$catalogue" > "$work/dbf-$n"
  else
    /usr/bin/python3 "$root/bench/make_large_catalogue.py" "$root/data/catalogue" \
      "$work/source-$n" "$catalogue"
    # The source table of millions of materials passes dBASE's 2 GB (the generator says so
    # and stops); the five tables before it are what the windows need.
    if ! "$build/bin/vrk1-make-catalogue" "$work/source-$n" "$work/tables-$n" > /dev/null; then
      [ -f "$work/tables-$n/vrk1comp.dbf" ] || exit 1
      rm -f "$work/tables-$n/vrk1src.dbf"
    fi
    rm -rf "$work/source-$n"
    echo "$work/tables-$n" > "$work/dbf-$n"
  fi
  dbf=$(cat "$work/dbf-$n")
  count=$("$build/bin/vrk1dbf" info "$dbf/vrk1base.dbf" | awk -F '\t' '$1 == "records" { print $2 }')
  echo "$count" > "$work/count-$n"
  # A material near the end of the ident order; the search looks for one further on.
  printf 'L%08d\n' $((count - 1000)) > "$work/ident-$n"
  printf 'L%08d\n' $((count - 100)) | cut -c1-8 > "$work/search-$n"
  mkdir -p "$work/tmp-$n"
  rm -rf "$work/first" && mkdir "$work/first"
  TMPDIR="$work/tmp-$n" "$build/bin/window_bench" --start-only --figures "$work/first-$n" \
    "$root/data" "$dbf" "$work/first" "$(cat "$work/ident-$n")" "$(cat "$work/search-$n")" \
    > /dev/null || true
done
sizes=$n

# One line per figure: every size, the ratio last/first, the target.
report() {
  awk -F '\t' -v sizes="$sizes" '
    FNR == 1 { file++ }
    {
      if (!($1 in row)) { order[++rows] = $1; row[$1] = rows }
      value[$1, file] = $2; target[$1] = $3; unit[$1] = $4; cpu[$1, file] = $5
    }
    END {
      for (r = 1; r <= rows; r++) {
        f = order[r]
        line = sprintf("%-40s", f)
        for (s = 1; s <= sizes; s++) {
          if ((f, s) in value) {
            line = line sprintf(" %9.1f %s", value[f, s], unit[f])
            if (cpu[f, s] >= 0) line = line sprintf(" (cpu %7.1f)", cpu[f, s])
            else line = line sprintf("%14s", "")
          } else {
            line = line sprintf(" %26s", "-")
          }
        }
        line = line sprintf("   target <= %g %s", target[f], unit[f])
        if (sizes > 1 && (f, 1) in value && (f, sizes) in value && value[f, 1] > 0) {
          ratio = value[f, sizes] / value[f, 1]
          line = line sprintf("   ratio %.2f", ratio)
          if (f ~ /^start|first rows/) line = line (ratio <= 1.2 ? " (<= 1.2)" : " (<= 1.2 MISSED)")
        }
        missed = 0
        for (s = 1; s <= sizes; s++) if ((f, s) in value && value[f, s] > target[f]) missed = 1
        print line (missed ? "   MISSED" : "")
      }
    }' "$@"
}

# The figures of several starts as one: each figure's median, or its largest for memory.
combine() {
  awk -F '\t' '
    {
      if (!($1 in count)) { order[++figures] = $1; target[$1] = $3; unit[$1] = $4 }
      n = ++count[$1]; value[$1, n] = $2; cpu[$1, n] = $5
    }
    function middle(kind, f, n,   i, j, t, v) {
      for (i = 1; i <= n; i++) v[i] = (kind == "cpu" ? cpu[f, i] : value[f, i]) + 0
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return unit[f] == "MB" ? v[n] : v[int((n + 1) / 2)]
    }
    END {
      for (k = 1; k <= figures; k++) {
        f = order[k]
        printf "%s\t%s\t%s\t%s\t%s\n", f, middle("value", f, count[f]), target[f], unit[f],
          (cpu[f, 1] == "" ? "" : middle("cpu", f, count[f]))
      }
    }' "$@"
}

heading() {
  line=$(printf '%-40s' "$1")
  s=1
  while [ "$s" -le "$sizes" ]; do
    line="$line$(printf ' %26s' "$(cat "$work/count-$s") materials")"
    s=$((s + 1))
  done
  echo "$line"
}

heading "first start, indexes built:"
for s in $(seq 1 "$sizes"); do
  sed 's/^start, read, first picture/first start, indexes built/' "$work/first-$s" \
    > "$work/first-named-$s"
done
report $(seq -f "$work/first-named-%g" 1 "$sizes")

run=1
while [ "$run" -le "$runs" ]; do
  echo
  heading "run $run:"
  for m in $(seq 1 "$starts"); do
    for s in $(seq 1 "$sizes"); do
      rm -rf "$work/run" && mkdir "$work/run"
      TMPDIR="$work/tmp-$s" "$build/bin/window_bench" --figures "$work/figures-$s-$m" \
        "$root/data" "$(cat "$work/dbf-$s")" "$work/run" "$(cat "$work/ident-$s")" \
        "$(cat "$work/search-$s")" ${picture:+"$picture"} > "$work/out-$s" || true
      picture=
    done
  done
  for s in $(seq 1 "$sizes"); do
    combine "$work"/figures-"$s"-* > "$work/figures-$s"
    rm -f "$work"/figures-"$s"-*
    grep '^rows read\|^similar materials found' "$work/out-$s" | sed "s/^/  $(cat "$work/count-$s"): /"
  done
  report $(seq -f "$work/figures-%g" 1 "$sizes")
  run=$((run + 1))
done
