#!/usr/bin/env bash
# The graphics screen in a second real sixel terminal: mlterm on a virtual X display, which
# answers the kitty graphics query with nothing and lists sixel among its attributes. The
# triangle picture must stand in the window's pixels, exactly where the framebuffer puts
# its lines, and after the key the window must show the text screen as before, pixel for
# pixel. Skipped (exit 77) where the X programs or mlterm are not installed.
. "$(dirname "$0")/x_terminal.sh"
require_programs Xvfb:xvfb mlterm:mlterm xdotool:xdotool xwd:x11-apps
start_display
# mlterm keeps its log and its pictures in ~/.mlterm: a home of its own, not the user's.
mkdir "$WORK/home"
export HOME="$WORK/home"
# No scroll bar and no inner border, so that the window is the 80 x 25 cells; no blinking
# cursor, so that two screenshots of the same screen are the same.
start_terminal mlterm --sb=false --border=0 --blink=false -g 80x25+0+0 \
    -e sh -c "$PROGRAM_COMMAND"
check_picture_run picture
