#!/usr/bin/env bash
# Every signal that would end the program ends it through its normal way out, at once,
# while it waits for a key: the terminal given back (line mode, the primary screen, the
# cursor shown), the last screen left visible, and 128 + the signal's number as the exit
# code. SIGINT sent from outside is Ctrl-C: ^C, and 255. A fault signal (SIGSEGV) that
# another process sends, by kill or with a value by sigqueue, is no fault of the program's
# and ends it the same way.
. "$(dirname "$0")/lib.sh"

# signal name, expected exit code, how it is sent (kill, or sigqueue with a value)
cases="TERM 143 kill
HUP 129 kill
QUIT 131 kill
ALRM 142 kill
USR1 138 kill
USR2 140 kill
INT 255 kill
SEGV 139 kill
SEGV 139 sigqueue"

while read -r signal expected sender; do
    start_program
    wait_for "Name of data file (either new or old file)"
    literal "abc"
    wait_cells 24 20 22 "abc"
    if [ "$sender" = sigqueue ]; then
        /bin/kill -q 1 -s "$signal" "$(program_pid)" || fail "no sigqueue with /bin/kill -q"
    else
        kill "-$signal" "$(program_pid)"
    fi
    rc=$(wait_exit)
    expect_equal "$rc" "$expected" "exit code after SIG$signal by $sender"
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
