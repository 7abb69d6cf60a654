#!/usr/bin/env bash
# Alt with a key that types a control code (Enter, Tab, BackSpace, Esc) comes as Esc and
# that code at once; it is one extended key, refused whole: one bell in the main menu and on
# the pages, one bell and `Bad key " "` in the leave menu, and never the leave menu's Esc.
. "$(dirname "$0")/lib.sh"

ALT_KEYS="M-Enter M-Tab M-BSpace M-Escape"

# The bells in a recording.
bells_in() { od -An -v -tx1 "$1" | tr -s ' ' '\n' | grep -c '^07$'; }
# Waits until the recording holds TEXT: what the terminal got before it is in the file too.
wait_recorded() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        grep -aqF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "timed out waiting for [$2] in $1"
}

# Sends each Alt key once its bytes cannot run into the next key's: after a bell recorded.
send_alt_keys() {
    local key count=0
    for key in $ALT_KEYS; do
        keys "$key"
        count=$((count + 1))
        wait_bytes "$1" 07 "$count"
    done
}

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"
start_program
wait_for "Name of data file (either new or old file)"
literal "demo.dat"
keys Enter
wait_for "Do what with this file ?"

# The main menu: one bell each; E then opens the editor.
start_recording "$WORK/menu"
send_alt_keys "$WORK/menu"
keys e
wait_for "Editing file :"
wait_recorded "$WORK/menu" "Editing file :"
stop_recording
expect_equal "$(bells_in "$WORK/menu")" "4" "bells in the main menu"

# The header page: one bell each, the page stays; Esc then opens the leave menu.
wait_cursor 20,6
start_recording "$WORK/page"
send_alt_keys "$WORK/page"
keys Escape
wait_for "Do what with this file ?"
wait_recorded "$WORK/page" "Select one : "
stop_recording
expect_equal "$(bells_in "$WORK/page")" "4" "bells on the header page"

# The leave menu: each one bell and `Bad key " "`; E then goes back to the page.
start_recording "$WORK/leave"
for key in $ALT_KEYS; do
    keys z
    wait_for 'Bad key "Z"'
    keys "$key"
    wait_for 'Bad key " "'
done
keys e
wait_for "Project name"
wait_recorded "$WORK/leave" "Project name"
stop_recording
expect_equal "$(bells_in "$WORK/leave")" "8" "bells in the leave menu (four of them for Z)"
[ -f "$WORK/rc" ] && fail "an Alt key ended the program"

keys Escape
wait_for "Do what with this file ?"
keys q
rc=$(wait_exit)
expect_equal "$rc" "0" "exit code after Q"
echo "PASS"
