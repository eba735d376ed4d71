#!/bin/sh
# Starts wvrk1 from the build folder. Without a display server it says so and shows how
# the batch modes run instead.
set -eu
build="${1:-build}"
program="$build/bin/wvrk1"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
echo "No display server found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "wvrk1 needs one for its window. Without a display it runs its batch modes:"
echo "  $program PROJECT.vrk /I        data sheet as text file"
echo "  $program PROJECT.vrk /CADi:j   diagram j as DXF (i=1), IGES (i=2) or text (i=5)"
echo "Usage text:"
"$program" "?"
