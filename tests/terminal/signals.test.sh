#!/usr/bin/env bash
# SIGTERM while waiting for a key ends the program with the terminal given back
# and the last screen left visible.
. "$(dirname "$0")/lib.sh"

start_program
wait_for "Name of data file (either new or old file)"
# The program is the child of this pane's shell (other tests may run the same binary).
shell_pid=$(tmux -L "$SOCKET" display-message -p -t kavren '#{pane_pid}')
pid=$(pgrep -P "$shell_pid" -f "$KAVREN_BIN") || fail "no process found"
kill -TERM "$pid"
rc=$(wait_exit)
expect_equal "$rc" "143" "exit code after SIGTERM"
wait_for "EXITED"
screen_text | grep -qF "Name of data file (either new or old file)" || fail "screen not left visible"
expect_terminal_restored
echo "PASS"
