#!/usr/bin/env bash
# The real binary's options run from a shell in a terminal: -h, -V, an abbreviated --compute,
# and an unknown export format (exit 2); none of them takes over the screen.
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../compute/data"
cp "$golden/ONE.DAT" "$WORK/ONE.DAT"

PROGRAM_ARGS=-h start_program
wait_for "EXITED"
expect_equal "$(cat "$WORK/rc")" "0" "exit code of -h"
screen_text | grep -qx "The manual: man kavren" || fail "-h shows not the help text"
screen_text | grep -qF -- "-V, --version" || fail "-h does not list -V"
expect_terminal_restored

PROGRAM_ARGS=-V start_program
wait_for "EXITED"
expect_equal "$(cat "$WORK/rc")" "0" "exit code of -V"
row 1 | grep -qx "kavren [0-9]*\.[0-9]*\.[0-9]*" || fail "-V first line: $(row 1)"
screen_text | grep -qF "The KAVREN developers" || fail "-V shows no copyright"

PROGRAM_ARGS="--comp ONE.DAT" start_program
wait_for "EXITED"
expect_equal "$(cat "$WORK/rc")" "0" "exit code of --comp"
grep -qx "Computing ONE.DAT" "$RESULTS/stderr" || fail "--comp: $(cat "$RESULTS/stderr")"
cmp -s "$WORK/ONE.AGG" "$golden/ONE.AGG" || fail "--comp wrote another ONE.AGG"

PROGRAM_ARGS="--export=xml ONE.DAT" start_program
wait_for "EXITED"
expect_equal "$(cat "$WORK/rc")" "2" "exit code of --export=xml"
grep -qF "unknown export format 'xml'" "$RESULTS/stderr" || fail "--export=xml: $(cat "$RESULTS/stderr")"
grep -qF "Try 'kavren --help'" "$RESULTS/stderr" || fail "--export=xml: no pointer to --help"
echo "PASS"
