#!/usr/bin/env bash
# On a terminal of exactly 25 rows the last screen stays where it was drawn: the cursor is
# left where the program left it, and one line end follows, so nothing scrolls; the shell
# goes on on the row below the program's cursor. A run-time error report starts there too.
# On a taller terminal the shell goes on on the first row below the program's screen.
. "$(dirname "$0")/lib.sh"

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"
start_program 80 25

rc=$(run_from_menu "demo.dat" q)
expect_equal "$rc" "0" "exit code after Q"
wait_for "EXITED"
# The program's cursor is on row 24 after Q: its line end takes the shell to row 25, where
# "EXITED" is written; only the line end after that scrolls the screen, by one row.
expect_equal "$(cells 17 1 19)" "          Select : " "the prompt's row after the end"
expect_equal "$(row 24 | sed 's/ *$//')" "EXITED" "the shell's first line"
expect_equal "$(row 8 | sed 's/ *$//')" "            DEMO.DAT" "the file name's row after the end"
expect_terminal_restored
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# 80x30: after Q the cursor goes to row 26, below the program's 25 rows, which stay where
# they were drawn (nothing scrolls).
start_program 80 30
rc=$(run_from_menu "demo.dat" q)
expect_equal "$rc" "0" "exit code after Q on 80x30"
wait_for "EXITED"
expect_equal "$(row 26 | sed 's/ *$//')" "EXITED" "the shell's first line on 80x30"
expect_equal "$(cells 18 1 19)" "          Select : " "the prompt's row after the end on 80x30"
expect_equal "$(row 9 | sed 's/ *$//')" "            DEMO.DAT" "the file name's row on 80x30"
expect_equal "$(row 25 | sed 's/ *$//')" "" "the program's last row on 80x30"
expect_terminal_restored
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# A bad number: the report follows on the line after the program's cursor.
make_data_file BAD.DAT "KAVREN89.2" "P" "A" "U" "0.5" "Part" "1,5" "2" "3"
start_program 80 25
rc=$(run_from_menu "bad.dat" s)
expect_equal "$rc" "106" "exit code after a bad number"
wait_for "EXITED"
report=$(screen_text | grep -n "Runtime error 106 at readNumber." | cut -d: -f1)
[ -n "$report" ] || fail "no report"
expect_equal "$(row $((report + 1)) | sed 's/ *$//')" "not a number: 1,5" "detail line"
expect_equal "$(row $((report + 2)) | sed 's/ *$//')" "EXITED" "the shell after the report"
echo "PASS"
