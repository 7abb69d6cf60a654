#!/usr/bin/env bash
# The graphics screen in kitty, through its own graphics protocol, on a virtual X display
# (kitty draws with OpenGL: Mesa's software renderer here). kitty answers the graphics query
# with OK and lists no sixel among its attributes; the triangle picture must stand in the
# window's pixels as kitty stretches the 320 x 200 image over the 80 x 25 cells, labels and
# caption included, and after the key the window must show the text screen as before,
# pixel for pixel (the image deleted). Skipped (exit 77) where the X programs or kitty are
# not installed, or where kitty cannot run.
X_UNAVAILABLE_STATUS=77
. "$(dirname "$0")/x_terminal.sh"
require_programs Xvfb:xvfb kitty:kitty xdotool:xdotool xwd:x11-apps
start_display
export LIBGL_ALWAYS_SOFTWARE=1
# Its settings and caches of its own, not the user's.
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
# The window exactly 80 x 25 cells from the top-left, no padding, no blinking cursor; the
# PC's sixteen colours, so that the text screen is the blue the probe looks for.
colours=()
pc=(000000 aa0000 00aa00 aa5500 0000aa aa00aa 00aaaa aaaaaa
    555555 ff5555 55ff55 ffff55 5555ff ff55ff 55ffff ffffff)
for i in "${!pc[@]}"; do
    colours+=(-o "color$i=#${pc[$i]}")
done
start_terminal kitty --config NONE -o linux_display_server=x11 \
    -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no \
    -o window_padding_width=0 -o placement_strategy=top-left -o cursor_blink_interval=0 \
    -o background=#000000 -o foreground=#aaaaaa "${colours[@]}" \
    sh -c "$PROGRAM_COMMAND"
check_picture_run stretched
