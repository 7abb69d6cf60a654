#!/usr/bin/env bash
# Limits and odd files: past the file-size limit a write fails and the run-time error report
# follows (no SIGXFSZ death, no output left); a FIFO as the data file is refused at once as
# an illegal file name, and Ctrl-C still acts.
. "$(dirname "$0")/lib.sh"

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5" "Part" "1" "2" "3"
PROGRAM_LIMITS="ulimit -f 0" start_program
rc=$(run_from_menu "demo.dat" s)
expect_equal "$rc" "27" "exit code past the file-size limit"
wait_for "EXITED"
screen_text | grep -qF "Runtime error 27 at writeOutputFiles." || fail "no run-time error report"
screen_text | grep -qF "File too large" || fail "no detail line"
expect_terminal_restored
expect_equal "$(ls "$WORK" | grep -v '^rc$\|^stty.after$' | tr '\n' ' ')" "DEMO.DAT " "files left"
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

mkfifo "$WORK/PIPE.DAT"
start_program
wait_for "Name of data file (either new or old file)"
literal "pipe.dat"
keys Enter
wait_for " PIPE.DAT  is an illegal file name.  RETURN to continue."
keys Enter
wait_for "Name of data file (either new or old file)"
literal "pipe.dat"
keys Enter
wait_for "is an illegal file name."
keys C-c
rc=$(wait_exit)
expect_equal "$rc" "255" "exit code after Ctrl-C"
expect_terminal_restored
[ -p "$WORK/PIPE.DAT" ] || fail "the FIFO is gone"
echo "PASS"
