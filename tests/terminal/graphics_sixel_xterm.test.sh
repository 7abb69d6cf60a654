#!/usr/bin/env bash
# The graphics screen in a real sixel terminal: xterm as a VT340 on a virtual X display.
# The triangle picture must stand in the window's pixels, exactly where the framebuffer
# puts its lines, and after the key the window must show the text screen as before, pixel
# for pixel. Skipped (exit 77) where the X programs are not installed.
. "$(dirname "$0")/x_terminal.sh"
require_programs Xvfb:xvfb xterm:xterm xdotool:xdotool xwd:x11-apps
start_display
# No border, so that the window is the 80 x 25 cells; blinking shown as bold, so that two
# screenshots of the same screen are the same.
start_terminal xterm -ti vt340 -b 0 -bw 0 -geometry 80x25+0+0 \
    -xrm 'XTerm*showBlinkAsBold: true' -xrm 'XTerm*cursorBlink: false' \
    -e sh -c "$PROGRAM_COMMAND"
check_picture_run picture
