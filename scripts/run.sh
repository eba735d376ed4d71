#!/bin/sh
# Starts wvrk1 on the bundled sample: the catalogue in data/catalogue/dbf, projects and
# drawings in build/demo (the configuration data/vrk1.cfg names both relative to the
# project folder, from which the program is started). Without a display server it says
# so and runs the batch modes on the demo project instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
program="$build/bin/wvrk1"
work="$root/build/demo"
mkdir -p "$work"
[ -f "$build/bin/vrk1.cfg" ] || cp "$root/data/vrk1.cfg" "$build/bin/vrk1.cfg"
for project in null.vrk welle.vrk wellennachweis.vrk; do
  [ -f "$work/$project" ] || cp "$root/data/demo/$project" "$work/$project"
done
cd "$root"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The demo project, so that the first picture is a real diagram.
  exec "$program" build/demo/welle.vrk
fi
echo "No display server found (neither DISPLAY nor WAYLAND_DISPLAY is set), so wvrk1"
echo "cannot open its window. Running its batch modes on the demo project instead:"
for mode in /I /CAD1:9 /CAD2:10 /CAD5:4; do
  echo "  wvrk1 build/demo/welle.vrk $mode"
  "$program" build/demo/welle.vrk "$mode" || echo "    (ended with exit code $?)"
done
echo "Files are in $work:"
ls -l "$work"
