#!/usr/bin/env bash
# Terminals that cannot place the cursor are refused at the start with a message on
# standard error and exit code 1, before anything is drawn. Under a locale that is not
# UTF-8 the glyphs beyond ASCII show as their nearest ASCII forms, every screen keeps its
# width, and keys work as everywhere.
. "$(dirname "$0")/lib.sh"

for type in dumb unknown-terminal-type; do
    PROGRAM_ENV="TERM=$type" start_program
    rc=$(wait_exit)
    expect_equal "$rc" "1" "exit code under TERM=$type"
    grep -qF "$type" "$RESULTS/stderr" || fail "the message does not name TERM=$type"
    expect_equal "$(wc -l < "$RESULTS/stderr")" "1" "lines on standard error under TERM=$type"
    expect_terminal_restored
    tmux -L "$SOCKET" kill-server
    rm -f "$WORK/rc" "$WORK/stty.after"
done

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5" "Part" "1" "2" "3"
PROGRAM_ENV="TERM=tmux-256color LANG=C LC_ALL=C" start_program
wait_for "Name of data file (either new or old file)"
# The title's double rule, in ASCII.
expect_equal "$(cells 9 16 63)" "$(printf '=%.0s' $(seq 1 48))" "double rule under LANG=C"
# A byte above ASCII is no character here: refused, and typing goes on.
start_recording "$WORK/bells"
keys -H e9
wait_bytes "$WORK/bells" 07 1
stop_recording
rm -f "$WORK/bells"
rc=$(run_from_menu "demo.dat" s)
expect_equal "$rc" "0" "exit code of the computation under LANG=C"
wait_for "EXITED"
# The progress mark (the small square) as #, where the screen shows it.
screen_text | grep -qF "Writing output #" || fail "progress mark not shown in ASCII"
screen_text | grep -qF "Output summary file :   DEMO.KVL" || fail "output names not shown"
[ -f "$WORK/DEMO.KVL" ] && [ -f "$WORK/DEMO.AGG" ] || fail "outputs missing"
expect_terminal_restored
echo "PASS"
