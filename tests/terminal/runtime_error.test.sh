#!/usr/bin/env bash
# A run-time error ends the program with the terminal given back, the last screen
# left visible and the report below it; the exit code is the error's number.
. "$(dirname "$0")/lib.sh"

make_data_file bad.dat "KAVREN89.2" "Project" "Assessment" "units" "0.5" "Part" "1,5" "2" "3"
start_program
rc=$(run_from_menu bad.dat S)
expect_equal "$rc" "106" "exit code after a bad number"
wait_for "EXITED"
report=$(screen_text | grep -n "^Runtime error 106 at readNumber\.") || fail "no run-time error report"
computing=$(screen_text | grep -n "^Computing ■") || fail "the last screen is not left visible"
[ "${report%%:*}" -gt "${computing%%:*}" ] || fail "the report does not stand below the screen"
expect_terminal_restored
echo "PASS"
