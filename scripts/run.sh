#!/bin/sh
# Starts wvrk1 from the build folder on the bundled sample catalogue. Without a display
# server it says so and runs the batch modes on the demo project instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
program="$build/bin/wvrk1"
config="$build/bin/vrk1.cfg"
work="$build/demo"
mkdir -p "$work"

# A configuration for the sample, made once from the default file: the catalogue as
# database folder, the demo folder for projects and drawings.
if [ ! -f "$config" ]; then
  awk -v dbf="$root/data/catalogue/dbf" -v data="$work" '
    { sub(/\r$/, "") }
    previous == "DBF Ordner" || previous == "CAD Ordner" { $0 = (previous == "DBF Ordner") ? dbf : data }
    previous == "Default Data Directory" { $0 = data }
    { printf "%s\r\n", $0; previous = $0 }
  ' "$root/tests/app/golden/default.cfg" > "$config"
fi
cp -f "$root/data/demo/welle.vrk" "$work/welle.vrk"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cd "$work"
  exec "$program"
fi
echo "No display server found (neither DISPLAY nor WAYLAND_DISPLAY is set), so wvrk1"
echo "cannot open its window. Running its batch modes on the demo project instead:"
cd "$work"
for mode in /CAD1:9 /CAD2:10 /CAD5:4; do
  echo "  wvrk1 welle.vrk $mode"
  "$program" welle.vrk "$mode" || echo "    (ended with exit code $?)"
done
echo "Files are in $work:"
ls -l "$work"
