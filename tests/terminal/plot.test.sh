#!/usr/bin/env bash
# `kavren --plot FILE` as a person sees it in a terminal without pixels: the total's S-curve
# in braille with its labels as text, a key, the drivers as text, a key, the end. Without a
# UTF-8 locale, no curve: the fractiles are printed at the end, with what would draw it.
. "$(dirname "$0")/lib.sh"

make_data_file road.dat "KAVREN89.2" "Road & bridge" "Cost estimate" "kEUR" "0.5" \
    "Steel" "0" "5" "10" "Labour" "0" "2" "10" "Fees" "3" "4" "12"
PROGRAM_ARGS="--plot road.dat" start_program
wait_for "Any key to continue ..."
screen=$(screen_text)
for label in "Road & bridge" "Cost estimate (kEUR)" "d = 0.500, S.D. 4.90271" \
    "Probability of not exceeding" "100%" " 90%" " 75%" " 50%" " 25%" " 10%" "  0%" "F100" \
    "F95" "F75" "F50" "F25" "F5" "F0" "Mean" "Total (kEUR)" "F50  15.0043" "Mean 15.3333"; do
    grep -qF -- "$label" <<<"$screen" || fail "the S-curve's screen lacks '$label': $screen"
done
# The round values under the axis, in the row below it, and its title below them.
expect_equal "$(row 19 | tr -s ' ')" " 5 10 15 20 25 30 " "the values under the axis"
expect_equal "$(row 20 | tr -s ' ')" " Total (kEUR) " "the title of the value axis"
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
for line in "The curve of Cost estimate (kEUR) could not be drawn here:" "  F100   3.00000" \
    "  F95    7.83978" "  F50    15.0043" "  F0     32.0000" "  Mean   15.3333" "  S.D.   4.90271" \
    "A UTF-8 locale (or a kitty or sixel terminal) draws the curve; so does --svg."; do
    grep -qxF -- "$line" <<<"$screen" || fail "after the end without UTF-8, no line '$line': $screen"
done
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
