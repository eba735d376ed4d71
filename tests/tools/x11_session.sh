# Shared by the walks under X (x11_walkthrough.sh, x11_window_trial.sh), sourced with
# BUILD_DIR and OUT_DIR as $1 and $2: a scratch copy of the program, its configuration,
# the catalogue and the demo projects, an Xvfb on a display nobody uses, and the helpers
# that type keys and take screenshots. The caller starts the program and sets $app.
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vrk1-walk-XXXXXX")
app=
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# The program folder holds the configuration; the catalogue is a copy, so that nothing
# the walk does reaches the shipped tables.
mkdir -p "$work/bin" "$work/build/demo" "$work/data/catalogue"
cp "$build/bin/wvrk1" "$work/bin/"
cp "$root/data/vrk1.cfg" "$work/bin/vrk1.cfg"
cp -r "$root/data/catalogue/dbf" "$work/data/catalogue/dbf"
cp "$root/data/demo/welle.vrk" "$root/data/demo/null.vrk" "$work/build/demo/"

# A display nobody else uses: keys must never reach another program's server.
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
display=":$n"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cd "$work"

step=0
shot() {
  step=$((step + 1))
  sleep 1.5
  import -window root "$out/$(printf '%02d' $step)-$1.png"
}
keys() { focus_top; xdotool key --delay 120 "$@"; sleep 0.8; }
text() { focus_top; xdotool type --delay 60 "$1"; sleep 0.5; }
# Without a window manager nobody hands the focus on: the newest visible window of the
# program (a dialog once one is open) gets it before each key.
focus_top() {
  top=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -1)
  [ -n "$top" ] && xdotool windowfocus "$top" 2>/dev/null || true
  sleep 0.3
}
