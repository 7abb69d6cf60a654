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
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# A save that fails (the data file's directory is gone), then SIGTERM, whose recovery file
# cannot be written either: the report is written over the leave menu's lines of the failed
# save, and each of its rows holds the report alone.
mkdir "$WORK/sub"
make_data_file sub/DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"
start_program
wait_for "Name of data file (either new or old file)"
literal "sub/demo.dat"
keys Enter
wait_for "Do what with this file ?"
keys e
wait_for "Editing file :"
literal "X"
wait_cells 6 20 20 "X"
rm -rf "$WORK/sub"
keys Escape
wait_for "Do what with this file ?"
keys x
wait_for "File not saved - edits kept"
kill -TERM "$(program_pid)"
rc=$(wait_exit)
expect_equal "$rc" "2" "exit code after a recovery file that cannot be written"
wait_for "EXITED"
report=$(screen_text | grep -n "^Runtime error 2 at [A-Za-z]*\.") || fail "no run-time error report"
line=${report%%:*}
[[ "$(row "$line" | sed 's/ *$//')" =~ ^Runtime\ error\ 2\ at\ [A-Za-z]+\.$ ]] ||
    fail "the report's first row holds more than the report: [$(row "$line")]"
[[ "$(row $((line + 1)) | sed 's/ *$//')" =~ ^No\ such\ file\ or\ directory:\ [^\ ]*\.SAV[0-9]*$ ]] ||
    fail "the report's second row holds more than the report: [$(row $((line + 1)))]"
echo "PASS"
