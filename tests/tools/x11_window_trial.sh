#!/bin/sh
# Drives the real program under Xvfb (no window manager) with xdotool through what a new
# user met in the window trial, and takes a screenshot after each step: "1.200" typed the
# German way in the search, the stress input and the material form; a Save As into a folder
# that does not exist; a material picked from a project (title and close question); the
# pick list's counter under the arrow keys and after "Suchen".
# Usage: x11_window_trial.sh BUILD_DIR OUT_DIR
# Needs xvfb, xdotool and imagemagick; works on a scratch copy of the demo project.
set -eu
. "$(dirname "$0")/x11_session.sh"
XDG_CONFIG_HOME="$work/config" "$work/bin/wvrk1" build/demo/welle.vrk &
app=$!

main=$(xdotool search --sync --name "Werkstoffdatenbank" | head -1)
title() { xdotool getwindowname "$main"; }

focus_top
shot start-on-demo-project

# 1: "1.200" as the lower bound of Rm in the search: asked about; Nein keeps the field,
# Ja takes 1200.
keys alt+b u
text "1.200"
keys Return
shot search-asks-about-1.200
keys alt+n
shot search-field-kept-after-nein
keys Return
keys Return
shot search-matches-from-1200
keys Escape
# A value no material has is refused with its range.
keys alt+b u
keys ctrl+a
text "6000"
keys Return
shot search-refuses-6000
keys Return Escape
# The stress input: "1.200" as the mean stress (after the input mode's radio buttons).
keys alt+b s
keys Tab ctrl+a
text "1.200"
keys Return
shot stress-asks-about-1.200
keys Escape
shot stress-field-kept
keys Escape
# The form of a new material: its title, and Rm beyond the plausible range.
keys alt+b n
shot new-material-form
keys Tab Tab Tab Tab Tab Tab ctrl+a
text "6000"
keys Return
shot form-refuses-rm-6000
keys Return Escape

# 2: Save As into a folder that does not exist: refused, and the title keeps the project.
echo "title before Save As: $(title)"
keys alt+d u
text "$work/build/demo/fehlt/probe"
keys Return
shot save-as-refused
keys Return
echo "title after the refused Save As: $(title)"
shot title-after-refused-save-as

# 4: the pick list's counter follows the arrows, and they go on after "Suchen".
keys alt+b a
keys Down Down Down
shot pick-list-counter-after-arrows
keys alt+s
text "VER-43"
keys Return
shot pick-list-after-search
keys Down
shot pick-list-arrow-after-search
# 3: picking starts new work; the title says where it came from.
keys Return
sleep 1
echo "title after the pick: $(title)"
shot title-new-work-from-welle
keys alt+d b
shot close-question-with-save-as
keys Escape
sleep 1
echo "still open after Escape: $(title)"
keys alt+d b
keys alt+j
sleep 2
kill -0 "$app" 2>/dev/null && echo "still running" || echo "ended after Ja"
cmp -s "$root/data/demo/welle.vrk" "$work/build/demo/welle.vrk" && echo "welle.vrk unchanged"
if [ -f "$work/bin/vrk1-fenster.ini" ]; then
  echo "vrk1-fenster.ini:"
  cat "$work/bin/vrk1-fenster.ini"
fi
