#!/usr/bin/env bash
# `kavren --plot FILE` as a person sees it in a terminal without pixels: the total's S-curve
# in braille with its labels as text, a key, the drivers as text, a key, the end. Without a
# UTF-8 locale, no curve: the fractiles are printed at the end, with what would draw it.
. "$(dirname "$0")/lib.sh"

make_data_file road.dat "KAVREN89.2" "Road & bridge" "Cost estimate" "kEUR" "0.5" \
    "Steel" "0" "5" "10" "Labour" "0" "2" "10" "Fees" "3" "4" "12"
# The exact total's F95 and F50 as --total gives them.
exact=$(cd "$WORK" && "$KAVREN_BIN" --total road.dat --at 5,50 --format=csv | tr -d '\r')
f95=$(awk -F, '$1 == "at" && $2 == 5 { print $5 }' <<<"$exact")
f50=$(awk -F, '$1 == "at" && $2 == 50 { print $5 }' <<<"$exact")
[ -n "$f95" ] && [ -n "$f50" ] || fail "--total gave no F95 and F50: $exact"
# A value with the report's digits (7 characters) shows `expected` to its last digit.
shows() {  # shown, expected, what
    awk -v s="$1" -v e="$2" 'BEGIN { d = s - e; if (d < 0) d = -d; exit !(s != "" && d <= 1.5e-4) }' ||
        fail "$3 shows '$1', not $2"
}
PROGRAM_ARGS="--plot road.dat" start_program
wait_for "Any key to continue ..."
screen=$(screen_text)
for label in "Road & bridge" "Cost estimate (kEUR)" "d = 0.500, S.D. 4.90271" \
    "Probability of not exceeding" "100%" " 90%" " 75%" " 50%" " 25%" " 10%" "  0%" "F100" \
    "F95" "F75" "F50" "F25" "F5" "F0" "Mean" "Total (kEUR)" "Mean 15.3333" \
    "Exact total solid, normal approx. dotted" "Max gap "; do
    grep -qF -- "$label" <<<"$screen" || fail "the S-curve's screen lacks '$label': $screen"
done
shows "$(grep -oE 'F50  [0-9.]+' <<<"$screen" | cut -c 6-)" "$f50" "the legend's F50"
shows "$(grep -oE 'F95  [0-9.]+' <<<"$screen" | cut -c 6-)" "$f95" "the legend's F95"
# The round values under the axis, in the row below it, and its title below them.
expect_equal "$(row 17 | tr -s ' ')" " 5 10 15 20 25 30 " "the values under the axis"
expect_equal "$(row 18 | tr -s ' ')" " Total (kEUR) " "the title of the value axis"
# The curve itself: braille dots between the axis and the top, rising to the right.
sed -n 4,18p <<<"$screen" | perl -CSD -0777 -ne 'exit(/[\x{2801}-\x{28FF}]/ ? 0 : 1)' ||
    fail "no braille curve: $screen"
keys x
wait_for "What drives the spread of the total: Cost estimate"
expect_equal "$(row 2 | sed "s/ *$//")" " Share: share of the spread (variance at d = 0, S.D. at d = 1)" \
    "what the share is"
expect_equal "$(row 3 | sed "s/ *$//")" "Row  Component                            Share      S. D." "the heading"
expect_equal "$(row 4 | cut -c 1-58)" "  2  Labour                               35.5% 2.16024689" \
    "the first driver"
expect_equal "$(row 6 | cut -c 1-58)" "  3  Fees                                 31.9% 2.01384099" \
    "the last driver"
row 4 | grep -qF "████████████████████" || fail "the first driver's bar is not full: $(row 4)"
keys y
expect_equal "$(wait_exit)" "0" "exit code after the drivers"
expect_terminal_restored

# Without a UTF-8 locale the graphics screen cannot be opened in tmux: the notice and the
# drivers, then the fractiles below the last screen and what would draw the curve.
PROGRAM_ENV="TERM=tmux-256color LANG=C LC_ALL=C" PROGRAM_ARGS="--plot road.dat" start_program
wait_for "CGA compatible graphics not installed.  Any key to continue..."
keys x
wait_for "What drives the spread of the total: Cost estimate"
keys y
expect_equal "$(wait_exit)" "0" "exit code without a UTF-8 locale"
screen=$(screen_text)
for line in "The curve of Cost estimate (kEUR) could not be drawn here; the exact total:" \
    "  F100   3.00000" "  F0     32.0000" "  Mean   15.3333" "  S.D.   4.90271" \
    "A UTF-8 locale (or a kitty or sixel terminal) draws the curve; so does --svg."; do
    grep -qxF -- "$line" <<<"$screen" || fail "after the end without UTF-8, no line '$line': $screen"
done
shows "$(grep -oE '^  F50    [0-9.]+$' <<<"$screen" | cut -c 10-)" "$f50" "the F50 after the end"
shows "$(grep -oE '^  F95    [0-9.]+$' <<<"$screen" | cut -c 10-)" "$f95" "the F95 after the end"
grep -qE -- "^Largest difference, approximation minus exact: -?[0-9.]+ kEUR \(-?[0-9.]+ % of the$" <<<"$screen" &&
    grep -qxE -- "S\.D\.\) at [0-9.]+ %\." <<<"$screen" ||
    fail "after the end without UTF-8, no lines on the largest difference: $screen"
expect_terminal_restored

# Ctrl-C and signals on the curve end at once, as everywhere, in braille and in kitty
# images alike; the last screen they leave is empty, not the notice meant for a terminal
# where the picture cannot be shown.
for form in braille kitty; do
    for end in "Ctrl-C 255" "TERM 143" "HUP 129"; do
        set -- $end
        PROGRAM_ENV="TERM=tmux-256color LANG=C.UTF-8 KAVREN_GRAPHICS=$form" \
            PROGRAM_ARGS="--plot road.dat" start_program
        if [ "$form" = braille ]; then
            wait_for "Any key to continue ..."
        else
            # tmux shows no kitty image: wait until the program waits for a key (it
            # sleeps in the kernel then). The outcome must not depend on this wait.
            for _ in $(seq 1 100); do
                pid=$(pgrep -s "$(pane_format '#{pane_pid}')" -x "$(basename "$KAVREN_BIN")")
                [ -n "$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2> /dev/null)" = S ] && break
                sleep 0.05
            done
            sleep 0.2
        fi
        if [ "$1" = Ctrl-C ]; then
            keys C-c
        else
            kill -s "$1" "$(program_pid)"
        fi
        expect_equal "$(wait_exit)" "$2" "exit code after $1 ($form)"
        screen=$(screen_text)
        if grep -qF "CGA compatible graphics not installed" <<<"$screen"; then
            fail "after $1 on the curve ($form), the notice is the last screen: $screen"
        fi
        expect_terminal_restored
    done
done
echo "PASS"
