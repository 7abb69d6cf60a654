#!/usr/bin/env bash
# The title screen, a name typed, the main menu and Q, as a person sees them.
. "$(dirname "$0")/lib.sh"

make_data_file demo.dat "KAVREN89.2" "Project" "Assessment" "units" "0.5"
start_program
wait_for "Name of data file (either new or old file)"

# The highlighted box: rows 5 to 13, columns 16 to 63, with its texts and double rule.
expect_equal "$(cells 7 32 47)" "K  A  V  R  E  N" "title in the box"
expect_equal "$(cells 9 16 63)" "$(printf '═%.0s' $(seq 48))" "double rule across the box"
expect_equal "$(cells 11 34 46)" "Version 89.02" "version line"
expect_equal "$(cells 23 18 59)" "Name of data file (either new or old file)" "prompt"
coloured=$(screen_with_colours)
# Black letters on light grey for the box and the input field.
echo "$coloured" | sed -n 7p | grep -q $'\e\\[30m\e\\[47m' || fail "box is not black on light grey"
echo "$coloured" | sed -n 24p | grep -q $'\e\\[30m\e\\[47m' || fail "input field is not highlighted"

# Esc clears the line typed so far, and BackSpace (whatever the terminal sends) removes one.
literal "xyz"
wait_cells 24 20 22 "xyz"
keys Escape
wait_cells 24 20 22 "   "
literal "ab"
keys BSpace
wait_cells 24 20 21 "a "
keys BSpace

# An arrow key arrives as an extended key, which the line input ignores; as plain
# escape-sequence bytes it would have cleared the line (Esc) and typed "[D".
literal "demo"
keys Left
literal ".dat"
wait_cells 24 20 27 "demo.dat"
expect_equal "$(cells 24 20 27)" "demo.dat" "typed name echoed in the field"
keys Enter

wait_for "Do what with this file ?"
expect_equal "$(cells 9 10 23)" "   DEMO.DAT   " "highlighted file name"
expect_equal "$(cells 14 11 27)" "E   Edit the file" "menu line E"
expect_equal "$(cells 18 1 19)" "          Select : " "select prompt"

# PgDn's second code is the letter Q: an extended key must not quit. Each of the two keys
# is refused with one bell, and the program goes on waiting.
start_recording "$WORK/bells"
keys PageDown
keys Up
wait_bytes "$WORK/bells" 07 2
stop_recording
[ -f "$WORK/rc" ] && fail "an extended key ended the program"

keys q
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code after Q"
wait_for "EXITED"
# The menu stays visible above the shell's output.
screen_text | grep -qF "S   Send the file to the assessment program" || fail "menu not left on screen"
screen_text | grep -qF "DEMO.DAT" || fail "file name not left on screen"
expect_terminal_restored
echo "PASS"
