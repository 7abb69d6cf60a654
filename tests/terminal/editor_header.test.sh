#!/usr/bin/env bash
# A person creates an assessment through the real binary: types the four header fields,
# meets "Illegal dependency", leaves with Escape, sees the leave menu and saves with X.
. "$(dirname "$0")/lib.sh"

# Row N with its colours: the escape sequences tmux reports for it.
coloured_row() { screen_with_colours | sed -n "${1}p"; }
HIGHLIGHT=$'\e[30m\e[47m'
NORMAL=$'\e[97m\e[40m'
BLINKING=$'\e[5m\e[30m\e[47m'

start_new_file "bridge.dat"

# The frame: row 1 names the file, row 24 lists the controls, both highlighted.
wait_for "Editing file :"
expect_equal "$(row 1)" "  Editing file :  ██   BRIDGE.DAT$(printf ' %.0s' $(seq 47))" "title row"
expect_equal "$(row 24)" \
    "  Controls :  ██   ↑   ↓   ←   →  ◄┘   PgUp   PgDn   TAB   BackSpace   ESC$(printf ' %.0s' $(seq 6))" \
    "controls row"
[[ "$(coloured_row 1)" == "${HIGHLIGHT}  Editing file :  ██   BRIDGE.DAT"* ]] ||
    fail "title row not highlighted"
[[ "$(coloured_row 24)" == "${HIGHLIGHT}  Controls :  "* ]] || fail "controls row not highlighted"

# The header page of a new assessment: the labels, the bars (each one cell left of its
# field), the dependency "0.0", the cursor in the project name.
expect_equal "$(cells 6 1 18)" "   Project name   " "project label"
expect_equal "$(cells 10 1 18)" "Assessment name   " "assessment label"
expect_equal "$(cells 14 8 12)" "Units" "units label"
expect_equal "$(cells 18 8 51)" "Degree of dependency   0.0          (0 to 1)" "dependency row"
expect_equal "$(coloured_row 6)" "   Project name   ${HIGHLIGHT}$(printf ' %.0s' $(seq 61))${NORMAL}" \
    "project bar, columns 19 to 79"
expect_equal "$(coloured_row 10)" "Assessment name   ${HIGHLIGHT}$(printf ' %.0s' $(seq 36))${NORMAL}" \
    "assessment bar, columns 19 to 54"
expect_equal "$(coloured_row 18)" \
    "       Degree of dependency  ${HIGHLIGHT} 0.0       ${NORMAL}   (0 to 1)" \
    "dependency bar, columns 30 to 40"
wait_cursor 20,6

# The four fields: Enter, Tab and the Down arrow each go on to the next one.
literal "Bridge"
keys Enter
wait_cursor 20,10
literal "Cost 1989"
keys Tab
wait_cursor 16,14
literal "kUSD"
keys Down
wait_cursor 31,18
expect_equal "$(cells 14 15 36)" " kUSD                 " "units typed"

# 1.5 is refused whatever the key: PgDn stays in the field with the blinking message.
literal "1.5"
keys PageDown
wait_for "Illegal dependency"
expect_equal "$(row 23)" \
    "$(printf ' %.0s' $(seq 30))  Illegal dependency  $(printf ' %.0s' $(seq 28))" "message line"
[[ "$(coloured_row 23)" == *"${BLINKING}  Illegal dependency  "* ]] ||
    fail "message not blinking black on grey"
wait_cursor 31,18
expect_equal "$(cells 6 20 25)" "Bridge" "still the header page"

# Typing clears the message; 0.5 is accepted, and Escape leaves for the menu.
literal "0.5"
wait_cells 23 31 52 "                      "
keys Escape
wait_for "Do what with this file ?"
expect_equal "$(cells 7 20 43)" "Do what with this file ?" "menu heading"
expect_equal "$(cells 10 24 44)" "E = Return to editing" "menu line E"
expect_equal "$(cells 12 24 57)" "S = Send to the assessment program" "menu line S"
expect_equal "$(cells 14 24 45)" "X = Exit and save file" "menu line X"
expect_equal "$(cells 16 24 46)" "Q = Quit without saving" "menu line Q"
expect_equal "$(cells 19 20 32)" "Select one : " "select prompt"
expect_equal "$(row 1)" "  Editing file :  ██   BRIDGE.DAT$(printf ' %.0s' $(seq 47))" "frame kept"
wait_cursor 33,19

# PgDn's second code is the letter Q: it is refused whole, with one bell.
start_recording "$WORK/bells"
keys PageDown
wait_for 'Bad key " "'
wait_bytes "$WORK/bells" 07 1
keys z
wait_for 'Bad key "Z"'
wait_bytes "$WORK/bells" 07 2
stop_recording
[ -f "$WORK/rc" ] && fail "a refused key ended the program"
[ -e "$WORK/BRIDGE.DAT" ] && fail "the file exists before it is saved"

keys x
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code after X"
expect_equal "$(od -An -c "$WORK/BRIDGE.DAT" | tr -s ' \n' ' ')" \
    " K A V R E N 8 9 . 2 \\r \\n B r i d g e \\r \\n C o s t 1 9 8 9 \\r \\n k U S D \\r \\n 0 . 5 \\r \\n " \
    "saved file"
expect_equal "$(ls "$WORK" | grep -v '^rc$\|^stty.after$\|^bells$' | tr '\n' ' ')" "BRIDGE.DAT " "files left"
wait_for "EXITED"
expect_terminal_restored
echo "PASS"
