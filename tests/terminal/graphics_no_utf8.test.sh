#!/usr/bin/env bash
# Without a UTF-8 locale and without sixel (tmux), the graphics screen cannot be shown:
# opening it fails and the text screen stays.
. "$(dirname "$0")/lib.sh"
PICTURE=$(realpath "$2")

tmux -L "$SOCKET" -u -f /dev/null new-session -d -s kavren -x 80 -y 25 \
    "TERM=tmux-256color LANG=C LC_ALL=C '$PICTURE'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'; sleep 600"
tmux -L "$SOCKET" set-option -g status off >/dev/null

wait_for "Any key for the picture"
keys x
wait_for "graphics not opened"
expect_equal "$(cells 2 3 32)" "Text screen before the picture" "the text screen stays"
keys z
rc=$(wait_exit)
expect_equal "$rc" "3" "exit code when graphics could not be opened"
echo "PASS"
