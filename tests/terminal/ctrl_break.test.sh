#!/usr/bin/env bash
# Ctrl-C is the console's Ctrl-Break: ^C is shown and the program ends with 255,
# leaving the terminal usable, also while a data file is read.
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
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# Ctrl-C while E reads a data file whose second line runs for 64 GB (a sparse file: it
# takes no room): the program ends with 255 long before the line could be read through.
printf 'KAVREN89.2\r\n' > "$WORK/LONG.DAT"
truncate -s 64G "$WORK/LONG.DAT" || { echo "SKIP: no sparse file of 64 GB here"; exit 77; }
start_program
wait_for "Name of data file (either new or old file)"
literal "long.dat"
keys Enter
wait_for "Do what with this file ?"
keys e
keys C-c
rc=$(wait_exit)
expect_equal "$rc" "255" "exit code after Ctrl-C during the load"
wait_for "EXITED"
screen_text | grep -qF "^C" || fail "^C not shown after Ctrl-C during the load"
expect_terminal_restored
echo "PASS"
