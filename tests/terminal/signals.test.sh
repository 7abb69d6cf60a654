#!/usr/bin/env bash
# Every signal that would end the program ends it through its normal way out, at once,
# while it waits for a key: the terminal given back (line mode, the primary screen, the
# cursor shown), the last screen left visible, and 128 + the signal's number as the exit
# code. SIGINT sent from outside is Ctrl-C: ^C, and 255.
. "$(dirname "$0")/lib.sh"

# signal name, expected exit code
cases="TERM 143
HUP 129
QUIT 131
ALRM 142
USR1 138
USR2 140
INT 255"

while read -r signal expected; do
    start_program
    wait_for "Name of data file (either new or old file)"
    literal "abc"
    wait_cells 24 20 22 "abc"
    kill "-$signal" "$(program_pid)"
    rc=$(wait_exit)
    expect_equal "$rc" "$expected" "exit code after SIG$signal"
    wait_for "EXITED"
    screen_text | grep -qF "Name of data file (either new or old file)" ||
        fail "screen not left visible after SIG$signal"
    if [ "$signal" = INT ]; then
        screen_text | grep -qF "abc^C" || fail "^C not shown after SIGINT"
    fi
    expect_terminal_restored
    tmux -L "$SOCKET" kill-server
    rm -f "$WORK/rc" "$WORK/stty.after"
done <<< "$cases"
echo "PASS"
