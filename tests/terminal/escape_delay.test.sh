#!/usr/bin/env bash
# ESCDELAY is the time within which a key after Esc makes it Alt with that key: it is read,
# and it is taken only from 0 to 1000 ms, so that Esc never waits longer than that.
. "$(dirname "$0")/lib.sh"

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"

# ESCDELAY=300: Esc and Q 100 ms later are Alt-Q, which the main menu refuses with a bell.
PROGRAM_ENV="TERM=tmux-256color ESCDELAY=300" start_program
wait_for "Name of data file (either new or old file)"
literal "demo.dat"
keys Enter
wait_for "Do what with this file ?"
start_recording "$WORK/bells"
keys Escape
sleep 0.1  # the time between the two keys is what is tested
keys q
wait_bytes "$WORK/bells" 07 1
stop_recording
keys e
wait_for "Editing file :"
[ -f "$WORK/rc" ] && fail "Esc and Q within ESCDELAY ended the program"
keys Escape
wait_for "Do what with this file ?"
keys q
expect_equal "$(wait_exit)" "0" "exit code after Q"
tmux -L "$SOCKET" kill-server
rm -f "$WORK/rc" "$WORK/stty.after"

# Values beyond 1000 ms, or no number at all, give the usual short delay: Esc on a page
# opens the leave menu within the test's wait.
for value in 100000 abc -1; do
    PROGRAM_ENV="TERM=tmux-256color ESCDELAY=$value" start_program
    wait_for "Name of data file (either new or old file)"
    literal "demo.dat"
    keys Enter
    wait_for "Do what with this file ?"
    keys e
    wait_for "Editing file :"
    keys Escape
    wait_for "Select one : "
    keys q
    expect_equal "$(wait_exit)" "0" "exit code after Q with ESCDELAY=$value"
    tmux -L "$SOCKET" kill-server
    rm -f "$WORK/rc" "$WORK/stty.after"
done
echo "PASS"
