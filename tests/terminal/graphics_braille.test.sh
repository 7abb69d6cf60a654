#!/usr/bin/env bash
# The graphics screen in tmux, which answers the attributes question without sixel: the
# triangle picture in braille with its labels as text, one key read (and nothing of the
# terminal's answer), then the text screen back exactly as it was.
. "$(dirname "$0")/lib.sh"
PICTURE=$(realpath "$2")
PROBE=$(realpath "$3")

tmux -L "$SOCKET" -u -f /dev/null new-session -d -s kavren -x 80 -y 25 \
    "TERM=tmux-256color '$PICTURE' '$WORK/keys'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'; sleep 600"
tmux -L "$SOCKET" set-option -g status off >/dev/null

cursor() { tmux -L "$SOCKET" display-message -p -t kavren '#{cursor_x},#{cursor_y},#{cursor_flag}'; }

wait_for "Any key for the picture"
before=$(screen_with_colours)
before_cursor=$(cursor)

keys x
wait_for "Any key to continue ..."
expected=$("$PROBE" braille)
wait_output screen_text "$expected" "the braille picture differs from the expected screen"
expect_equal "$(cursor | cut -d, -f3)" "0" "no cursor on the graphics screen"
[ -f "$WORK/rc" ] && fail "the program ended while the picture stood"

keys y
wait_output screen_with_colours "$before" "the text screen did not come back as it was"
expect_equal "$(cursor)" "$before_cursor" "the cursor where it was"
[ -f "$WORK/rc" ] && fail "the program ended before its last key"

keys z
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code"
expect_equal "$(cat "$WORK/keys")" "plain 121" "the one key read while the picture stood"
echo "PASS"
