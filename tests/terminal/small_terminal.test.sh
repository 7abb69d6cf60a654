#!/usr/bin/env bash
# A terminal smaller than 80x25 gets a notice until it is made large enough.
. "$(dirname "$0")/lib.sh"

start_program 70 20
wait_for "needs a terminal of at least 80 columns and 25 rows"
tmux -L "$SOCKET" resize-window -t kavren -x 80 -y 25
wait_for "Name of data file (either new or old file)"
expect_equal "$(cells 7 32 47)" "K  A  V  R  E  N" "title drawn after the resize"
keys Enter
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code after an empty name"
echo "PASS"
