#!/usr/bin/env bash
# `kavren FILE` as a person starts it: the program as if FILE had been typed at the title
# screen and Enter pressed. An existing data file goes to the main menu, a new name to the
# question, a file that is refused back to the title screen for another name.
. "$(dirname "$0")/lib.sh"

# An existing data file, named in lower case: straight to the main menu.
make_data_file demo.dat "KAVREN89.2" "Project" "Assessment" "units" "0.5"
PROGRAM_ARGS=demo.dat start_program
wait_for "Do what with this file ?"
expect_equal "$(cells 9 10 23)" "   DEMO.DAT   " "the file named on the command line"
keys q
expect_equal "$(wait_exit)" "0" "exit code after Q"
expect_terminal_restored

# A new name: the new-file question; Y opens the editor on it.
PROGRAM_ARGS=road.dat start_program
wait_for "ROAD.DAT  does not exist.  OK to create it?"
keys y
wait_for "Editing file :"
screen_text | grep -qF "ROAD.DAT" || fail "the editor is not on ROAD.DAT"
keys Escape
wait_for "Do what with this file ?"
keys x
expect_equal "$(wait_exit)" "0" "exit code after X"
[ -f "$WORK/ROAD.DAT" ] || fail "the new file was not saved as ROAD.DAT"

# A file that is not a data file: the refusal, then the title screen for another name.
printf 'something else\r\n' > "$WORK/NOTES.DAT"
PROGRAM_ARGS=notes.dat start_program
wait_for "is not a valid KAVREN data file"
keys Enter
wait_for "Name of data file (either new or old file)"
expect_equal "$(cells 24 20 29)" "          " "the field is empty for another name"
literal "demo.dat"
keys Enter
wait_for "Do what with this file ?"
keys q
expect_equal "$(wait_exit)" "0" "exit code after Q"
cmp -s "$WORK/NOTES.DAT" <(printf 'something else\r\n') || fail "the refused file was changed"
echo "PASS"
