#!/usr/bin/env bash
# Where the terminal library cannot be loaded (the device is given the name of one that does
# not exist), the refusal names it with the dynamic loader's reason on standard error, one
# line, and the terminal is as it was: nothing drawn or cleared, its modes unchanged, the
# primary screen still shown.
. "$(dirname "$0")/lib.sh"
PICTURE=$(realpath "$2")
missing=libkavren-no-such-library.so.6

tmux -L "$SOCKET" -u -f /dev/null new-session -d -s kavren -x 80 -y 25 \
    "echo 'before the device'; stty -g > '$WORK/stty.before'; TERM=xterm-256color '$PICTURE' --curses-library $missing 2> '$RESULTS/stderr'; echo \$? > '$WORK/rc.tmp'; stty -g > '$WORK/stty.after'; mv '$WORK/rc.tmp' '$WORK/rc'; echo EXITED; sleep 600"
tmux -L "$SOCKET" set-option -g status off >/dev/null

rc=$(wait_exit)
expect_equal "$rc" "2" "exit code of the test program without its terminal library"
wait_for "EXITED"
expect_equal "$(cat "$RESULTS/stderr")" \
    "graphics picture: cannot load the terminal library $missing: $missing: cannot open shared object file: No such file or directory" \
    "the refusal"
expect_equal "$(screen_text | sed '/^$/d')" "$(printf 'before the device\nEXITED')" "the screen"
expect_equal "$(cat "$WORK/stty.after")" "$(cat "$WORK/stty.before")" "the terminal's modes"
expect_equal "$(pane_format '#{alternate_on}')" "0" "alternate screen"
expect_equal "$(pane_format '#{cursor_flag}')" "1" "cursor shown"
echo "PASS"
