#!/usr/bin/env bash
# Typing one character sends a few dozen bytes to the terminal, not a redraw.
. "$(dirname "$0")/lib.sh"

start_program
wait_for "Name of data file (either new or old file)"
wait_cells 24 19 19 " "
start_recording "$WORK/output.bytes"
literal "x"
wait_cells 24 20 20 "x"
wait_bytes "$WORK/output.bytes" 78  # the x itself has reached the recording
stop_recording
bytes=$(wc -c < "$WORK/output.bytes")
[ "$bytes" -gt 0 ] || fail "nothing was sent for the typed character"
[ "$bytes" -le 64 ] || fail "typing one character sent $bytes bytes"
keys C-c
wait_exit > /dev/null
echo "PASS"
