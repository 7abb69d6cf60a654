#!/usr/bin/env bash
# Keys that the terminal sends but that are no key of the program: a byte that is no UTF-8
# is refused with the bell and never locks the keyboard; Alt with a letter and function keys
# without a PC code are extended keys that the menus refuse whole; Ctrl-C always acts.
. "$(dirname "$0")/lib.sh"

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"
start_program
wait_for "Name of data file (either new or old file)"
wait_cells 24 19 19 " "

# A lone 0xFF (and a lone 0xE9, Latin-1's é): each one bell, and typing goes on.
start_recording "$WORK/bells"
keys -H ff
wait_bytes "$WORK/bells" 07 1
keys -H e9
wait_bytes "$WORK/bells" 07 2
# Shift-F5 at the question is an answer other than Y: the title screen again, no file left.
literal "new.dat"
wait_cells 24 20 26 "new.dat"
keys Enter
wait_for " does not exist.  OK to create it? "
keys S-F5
wait_for "Name of data file (either new or old file)"
[ -e "$WORK/NEW.DAT" ] && fail "a file was left after the question"

literal "demo.dat"
wait_cells 24 20 27 "demo.dat"
keys Enter
wait_for "Do what with this file ?"

# Alt-Q and Alt-S (Esc and the letter at once), Shift-F5, Ctrl-Left and Shift-Up: one bell
# each, and neither quits nor computes.
for key in M-q M-s S-F5 C-Left S-Up; do
    keys "$key"
done
wait_bytes "$WORK/bells" 07 7
stop_recording
[ -f "$WORK/rc" ] && fail "a refused key ended the program"
[ -f "$WORK/DEMO.KVL" ] && fail "Alt-S ran the computation"
screen_text | grep -qF "Do what with this file ?" || fail "the menu is gone"

# A lone 0xFF, then Ctrl-C: the program ends at once.
keys -H ff
keys C-c
rc=$(wait_exit)
expect_equal "$rc" "255" "exit code after 0xFF and Ctrl-C"
wait_for "EXITED"
expect_terminal_restored
echo "PASS"
