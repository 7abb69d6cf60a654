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
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# LINES and COLUMNS left in the environment describe another terminal: the pane's own size
# counts, so an 80x25 pane gets the title screen and its keys, not the notice.
PROGRAM_ENV="TERM=tmux-256color LINES=10 COLUMNS=40" start_program 80 25
wait_for "Name of data file (either new or old file)"
screen_text | grep -qF "needs a terminal" && fail "a size notice on an 80x25 terminal"
literal "demo.dat"
wait_cells 24 20 27 "demo.dat"
keys Enter
wait_for " does not exist.  OK to create it? "
keys n
wait_for "Name of data file (either new or old file)"
keys Enter
expect_equal "$(wait_exit)" "0" "exit code after an empty name"
echo "PASS"
