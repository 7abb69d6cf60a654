#!/usr/bin/env bash
# Ctrl-C is the console's Ctrl-Break: ^C is shown and the program ends with 255,
# leaving the terminal usable.
. "$(dirname "$0")/lib.sh"

start_program
wait_for "Name of data file (either new or old file)"
literal "abc"
wait_cells 24 20 22 "abc"
keys C-c
rc=$(wait_exit)
expect_equal "$rc" "255" "exit code after Ctrl-C"
wait_for "EXITED"
screen_text | grep -qF "abc^C" || fail "^C not shown after the typed text"
expect_terminal_restored
echo "PASS"
