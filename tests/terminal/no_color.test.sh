#!/usr/bin/env bash
# NO_COLOR set and not empty: the screens in the terminal's reverse video and normal text,
# with no colour, as a terminal without colours (TERM=vt100) shows them; set but empty, the
# colours stay.
. "$(dirname "$0")/lib.sh"

title_screen() {  # the environment, a file for the title screen with its attributes
    rm -f "$WORK/rc"
    PROGRAM_ENV="$1" start_program
    wait_for "Name of data file (either new or old file)"
    screen_with_colours > "$2"
    screen_text | sed 's/ *$//' > "$2.text"  # erased or written blanks look the same
    keys Enter
    wait_exit > /dev/null
}

title_screen "TERM=vt100" "$RESULTS/vt100"
title_screen "TERM=tmux-256color NO_COLOR=1" "$RESULTS/no_color"
title_screen "TERM=tmux-256color NO_COLOR=" "$RESULTS/coloured"
vt100=$(cat "$RESULTS/vt100")
no_color=$(cat "$RESULTS/no_color")
coloured=$(cat "$RESULTS/coloured")

echo "$no_color" | sed -n 7p | grep -q $'\e\\[\\(0;\\)\\?7m' || fail "the box is not in reverse video"
echo "$no_color" | grep -q $'\e\\[[0-9;]*[34][0-7]m' && fail "NO_COLOR=1: a colour is drawn"
# Only attributes that a terminal without colours shows too (blanks may be drawn either way).
sgr() { grep -o $'\e\\[[0-9;]*m' | sort -u | tr -d '\e'; }
for code in $(echo "$no_color" | sgr); do
    echo "$vt100" | sgr | grep -qxF -- "$code" || fail "NO_COLOR=1 draws with $code, TERM=vt100 never"
done
cmp -s "$RESULTS/no_color.text" "$RESULTS/vt100.text" ||
    fail "NO_COLOR=1 shows other texts than TERM=vt100"
echo "$coloured" | sed -n 7p | grep -q $'\e\\[30m\e\\[47m' || fail "NO_COLOR= (empty) lost the colours"
echo "PASS"
