#!/bin/sh
# Drives the real program under Xvfb (no window manager) with xdotool, as a new user would,
# and takes a screenshot after each step: the project kept when saved under another name
# and quit, a refused entry in the material form, browsing the pick list, the plot window
# made smaller, zoomed with the wheel and "+". Usage: x11_walkthrough.sh BUILD_DIR OUT_DIR
# Needs xvfb, xdotool and imagemagick; works on a scratch copy of the demo project.
set -eu
. "$(dirname "$0")/x11_session.sh"
XDG_CONFIG_HOME="$work/config" "$work/bin/wvrk1" build/demo/welle.vrk &
app=$!

main=$(xdotool search --sync --name "Werkstoffdatenbank" | head -1)
focus_main() { focus_top; }

focus_main
shot start-on-demo-project

# 1: Speichern Unter welle_kopie, open it, change the thickness, Beenden, Ja.
keys alt+d u
# Started on a project named on the command line, the dialogs open in the current folder.
text "build/demo/welle_kopie"; keys Return
shot saved-as-copy
keys alt+d f
text "welle_kopie.vrk"; keys Return  # the dialog opens in the folder saved to
shot opened-copy
keys alt+b d
keys ctrl+a; text "25"; keys Return
shot thickness-changed
keys alt+d b
shot quit-question
keys Return
sleep 2
cmp -s "$root/data/demo/welle.vrk" "$work/build/demo/welle.vrk" && echo "welle.vrk unchanged"
grep -a -A1 '^d' "$work/build/demo/welle_kopie.vrk" | tr -d '\r' | tail -1 |
  sed 's/^/welle_kopie.vrk thickness: /'

# Start again for the other items.
XDG_CONFIG_HOME="$work/config" "$work/bin/wvrk1" build/demo/welle.vrk &
app=$!
main=$(xdotool search --sync --name "Werkstoffdatenbank" | head -1)
focus_main

# 4: "abc" for Rm in the material form.
keys alt+b n
shot material-form
keys Tab Tab Tab Tab Tab Tab ctrl+a; text "abc"; keys Return
shot refused-rm
keys Return
shot form-still-open
keys Escape
focus_main

# 7: the pick list browses with the arrows; Enter picks.
keys alt+b a
shot pick-list
keys Down Down Down
shot pick-list-after-arrows
keys Return
shot picked

# 14: smaller window, wheel and "+".
focus_main
xdotool windowsize --sync "$main" 700 520; sleep 1
shot smaller-window
xdotool mousemove 200 200 click 4 click 4; sleep 1
shot wheel-zoom
keys Escape plus
shot plus-zoom
focus_main
keys alt+d b
sleep 1
keys Tab Return
