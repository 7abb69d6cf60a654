#!/usr/bin/env bash
# Typing one character sends a few dozen bytes to the terminal, not a redraw.
. "$(dirname "$0")/lib.sh"

start_program
wait_for "Name of data file (either new or old file)"
sleep 0.2
tmux -L "$SOCKET" pipe-pane -t kavren -o "cat > '$WORK/output.bytes'"
sleep 0.2
literal "x"
wait_cells 24 20 20 "x"
sleep 0.3
tmux -L "$SOCKET" pipe-pane -t kavren
sleep 0.2
bytes=$(wc -c < "$WORK/output.bytes")
[ "$bytes" -gt 0 ] || fail "nothing was sent for the typed character"
[ "$bytes" -le 64 ] || fail "typing one character sent $bytes bytes"
keys C-c
wait_exit > /dev/null
echo "PASS"
