#!/usr/bin/env bash
# A person creates an assessment with two components through the real binary, looks at
# the second one's triangle with Ctrl-G, comes back with an arrow key, pages to page 2 and
# back, and saves with X.
. "$(dirname "$0")/lib.sh"

# How many braille characters (U+2800 to U+28FF) row N holds.
braille_count() {
    row "$1" | LC_ALL=C grep -ao $'\xe2[\xa0-\xa3]' | wc -l
}
# Row N trimmed of the blanks at its end.
trimmed_row() { row "$1" | sed 's/ *$//'; }
blanks() { printf ' %.0s' $(seq "$1"); }

start_new_file "bridge.dat"
wait_for "Editing file :"
literal "Bridge"
keys PageDown

# Page 1 of the component pages: the heading, eight empty rows, the hint, the cursor on row 1.
wait_for "COMPONENTS    in units of"
expect_equal "$(trimmed_row 5)" "              Component Name                  Min.        Mode        Max." \
    "column titles"
expect_equal "$(trimmed_row 7)" "  1                                     ██           █           █" "row 1"
expect_equal "$(trimmed_row 21)" "  8                                     ██           █           █" "row 8"
expect_equal "$(row 23)" "$(blanks 59)Ctrl-G for graphics  " "hint"
wait_cursor 6,7

# Two components: Steel 1 2 4, and Labour 0 1 3 with Ctrl-G from its Max. field.
literal "Steel"
keys Enter
wait_cursor 44,7
expect_equal "$(trimmed_row 7)" \
    "  1  Steel                              ██ 0         █ 0         █ 0" "new component"
for value in 1 2 4; do
    literal "$value"
    keys Enter
done
wait_cursor 6,9
literal "Labour"
keys Tab
wait_cursor 44,9
literal "0"
keys Tab
literal "1"
keys Tab
literal "3"
keys C-g

# The picture in braille: the axis across row 19, the labels under their points, the
# caption and the prompt as characters.
wait_for "Any key to continue ..."
wait_for "2: Labour"
[ "$(braille_count 19)" -ge 70 ] || fail "no axis in braille on row 19"
[ "$(braille_count 3)" -ge 1 ] || fail "no line work near the apex"
[ "$(braille_count 12)" -ge 3 ] || fail "no sides in braille on row 12"
row 21 | grep -qF "0.00000" || fail "Min. label missing"
row 21 | grep -qF "3.00000" || fail "Max. label missing"
row 22 | grep -qF "1.00000" || fail "Mode label missing"
expect_equal "$(cells 1 1 9)" "2: Labour" "caption at the top left"
expect_equal "$(cells 25 16 38)" "Any key to continue ..." "prompt at the bottom"
screen_text | grep -qF "Editing file" && fail "the text screen shows through the picture"

# An arrow key ends the picture; the editing screen comes back around the Max. field.
keys Left
wait_for "COMPONENTS    in units of"
wait_cursor 68,9
expect_equal "$(row 1)" "  Editing file :  ██   BRIDGE.DAT$(blanks 47)" "title row"
expect_equal "$(trimmed_row 7)" \
    "  1  Steel                              ██ 1         █ 2         █ 4" "row 1 again"
expect_equal "$(trimmed_row 9)" \
    "  2  Labour                             ██ 0         █ 1         █ 3" "row 2 again"
expect_equal "$(row 23)" "$(blanks 59)Ctrl-G for graphics  " "hint again"
screen_text | LC_ALL=C grep -aq $'\xe2[\xa0-\xa3]' && fail "braille left on the text screen"

# Page 2 and back; the bytes that one page change sends to the terminal.
start_recording "$WORK/page-change"
keys PageDown
wait_cells 7 1 3 "  9"
wait_cells 21 1 3 " 16"
wait_cursor 6,7
sleep 0.2
stop_recording
bytes=$(wc -c < "$WORK/page-change")
echo "one page change: $bytes bytes to the terminal"
[ "$bytes" -lt 2048 ] || fail "a page change sent $bytes bytes"
expect_equal "$(trimmed_row 9)" " 10                                     ██           █           █" "row 10"
keys PageUp
wait_cells 7 1 3 "  1"
wait_cursor 6,7
expect_equal "$(trimmed_row 9)" \
    "  2  Labour                             ██ 0         █ 1         █ 3" "page 1 again"

keys Escape
wait_for "Do what with this file ?"
keys x
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code after X"
expected=$(printf 'KAVREN89.2\r\nBridge\r\n\r\n\r\n0.0\r\nSteel\r\n1\r\n2\r\n4\r\nLabour\r\n0\r\n1\r\n3\r\n' | od -An -tx1)
expect_equal "$(od -An -tx1 < "$WORK/BRIDGE.DAT")" "$expected" "the data file's bytes"
expect_terminal_restored
echo "PASS"
