#!/usr/bin/env bash
# `kavren --plot FILE` as a person sees it in a terminal without pixels: the total's S-curve
# in braille with its labels as text, a key, the drivers as text, a key, the end.
. "$(dirname "$0")/lib.sh"

make_data_file road.dat "KAVREN89.2" "Road & bridge" "Cost estimate" "kEUR" "0.5" \
    "Steel" "0" "5" "10" "Labour" "0" "2" "10" "Fees" "3" "4" "12"
PROGRAM_ARGS="--plot road.dat" start_program
wait_for "Any key to continue ..."
screen=$(screen_text)
for label in "Road & bridge" "Cost estimate (kEUR)" "100%" " 50%" "  0%" "F100" "F95" "F75" \
    "F50" "F25" "F5" "F0" "3.000000" "32.00000" "F50  15.004389007" "Mean 15.333333333"; do
    grep -qF -- "$label" <<<"$screen" || fail "the S-curve's screen lacks '$label': $screen"
done
# The curve itself: braille dots between the axis and the top, rising to the right.
sed -n 4,18p <<<"$screen" | perl -CSD -0777 -ne 'exit(/[\x{2801}-\x{28FF}]/ ? 0 : 1)' ||
    fail "no braille curve: $screen"
keys x
wait_for "What drives the spread of the total: Cost estimate"
expect_equal "$(row 3 | sed "s/ *$//")" "Row  Component                            Share      S. D." "the heading"
expect_equal "$(row 4 | cut -c 1-58)" "  2  Labour                               35.5% 2.16024689" \
    "the first driver"
expect_equal "$(row 6 | cut -c 1-58)" "  3  Fees                                 31.9% 2.01384099" \
    "the last driver"
row 4 | grep -qF "████████████████████" || fail "the first driver's bar is not full: $(row 4)"
keys y
expect_equal "$(wait_exit)" "0" "exit code after the drivers"
expect_terminal_restored

# Ctrl-C on the curve ends at once, as everywhere.
PROGRAM_ARGS="--plot road.dat" start_program
wait_for "Any key to continue ..."
keys C-c
expect_equal "$(wait_exit)" "255" "exit code after Ctrl-C"
expect_terminal_restored
echo "PASS"
