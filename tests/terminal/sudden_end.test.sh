#!/usr/bin/env bash
# Sudden ends while editing: SIGTERM and SIGHUP on the header page, on a component page,
# while the graph is shown and in the leave menu, and the terminal closed under the program. The terminal is given back, the data file is as
# it was, and DEMO.DAT.SAV holds exactly the edits; the next start offers them back. Each data
# file is offered only its own recovery file, and never a file KAVREN did not write.
. "$(dirname "$0")/lib.sh"

ORIGINAL=(KAVREN89.2 Bridge "Cost 1989" kUSD 0.3 Steel 10 12 20)
EDITED=(KAVREN89.2 Road "Cost 1989" kUSD 0.3 Steel 10 12 20)
RECOVERY_TAG="KAVREN89.2 RECOVERY"
make_data_file EXPECTED.EDITED "${EDITED[@]}"
make_data_file RECOVERY.EDITED "$RECOVERY_TAG" "${EDITED[@]:1}"
make_data_file RECOVERY.RENAMED "$RECOVERY_TAG" Bridge "Cost 1989" kUSD 0.3 Iron 10 12 20
make_data_file RECOVERY.WIDER "$RECOVERY_TAG" Bridge "Cost 1989" kUSD 0.3 Steel 10 12 25

# A fresh pane with the program, DEMO.DAT as it was and nothing else beside it.
restart() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -f "$WORK"/DEMO.* "$WORK/rc" "$WORK/stty.after"
    make_data_file DEMO.DAT "${ORIGINAL[@]}"
    start_program
}

# From the title screen to the header page of DEMO.DAT, with "Road" typed as the project
# name and the field ended by Enter.
# From the title screen to the header page of DEMO.DAT.
open_header_page() {
    wait_for "Name of data file (either new or old file)"
    literal "demo.dat"
    keys Enter
    wait_for "Do what with this file ?"
    keys e
    wait_for "Editing file :"
}

edit_project_name() {
    open_header_page
    literal "Road"
    keys Enter
    wait_cells 6 20 23 "Road"
}

expect_edits_kept() {  # exit code wanted, signal name[, the file of the edits]
    local rc edits=${3:-RECOVERY.EDITED}
    rc=$(wait_exit)
    expect_equal "$rc" "$1" "exit code after $2"
    wait_for "EXITED"
    expect_terminal_restored
    screen_text | grep -qF "Unsaved changes to DEMO.DAT kept in DEMO.DAT.SAV" ||
        fail "no note of the recovery file after $2"
    make_data_file EXPECTED.ORIGINAL "${ORIGINAL[@]}"
    cmp -s "$WORK/DEMO.DAT" "$WORK/EXPECTED.ORIGINAL" || fail "DEMO.DAT changed after $2"
    cmp -s "$WORK/DEMO.DAT.SAV" "$WORK/$edits" || fail "DEMO.DAT.SAV does not hold the edits after $2"
}

# On the header page.
for signal in TERM HUP; do
    restart
    edit_project_name
    kill "-$signal" "$(program_pid)"
    expect_edits_kept "$([ $signal = TERM ] && echo 143 || echo 129)" "SIG$signal on the header page"
done

# From DEMO.DAT's main menu to its first component page, the cursor in row 1's name.
open_component_page() {
    open_header_page
    keys PageDown
    wait_for "COMPONENTS    in units of"
    wait_cursor 6,7
}

# On a component page: Steel renamed Iron, the field left for Min.
for signal in TERM HUP; do
    restart
    open_component_page
    literal "Iron"
    keys Enter
    wait_cursor 44,7
    kill "-$signal" "$(program_pid)"
    expect_edits_kept "$([ $signal = TERM ] && echo 143 || echo 129)" \
        "SIG$signal on a component page" RECOVERY.RENAMED
done

# While the graph is shown: Max. 25 typed, then Ctrl-G.
for signal in TERM HUP; do
    restart
    open_component_page
    keys Tab Tab Tab
    wait_cursor 68,7
    literal "25"
    keys C-g
    wait_for "Any key to continue ..."
    kill "-$signal" "$(program_pid)"
    expect_edits_kept "$([ $signal = TERM ] && echo 143 || echo 129)" \
        "SIG$signal while the graph is shown" RECOVERY.WIDER
    screen_text | LC_ALL=C grep -aq $'\xe2[\xa0-\xa3]' && fail "the picture stayed after SIG$signal"
done

# In the leave menu.
for signal in TERM HUP; do
    restart
    edit_project_name
    keys Escape
    wait_for "Do what with this file ?"
    wait_for "Select one :"
    kill "-$signal" "$(program_pid)"
    expect_edits_kept "$([ $signal = TERM ] && echo 143 || echo 129)" "SIG$signal in the leave menu"
done

# No recovery file name left (DEMO.DAT.SAV to DEMO.DAT.SAV99 taken, by empty files that are
# not offered): the report says so, below the last screen, the terminal is given back and the
# exit code is the error's, EEXIST.
restart
: > "$WORK/DEMO.DAT.SAV"
for n in $(seq 1 99); do : > "$WORK/DEMO.DAT.SAV$n"; done
wait_for "Name of data file (either new or old file)"
literal "demo.dat"
keys Enter
wait_for "Do what with this file ?"
screen_text | grep -qF "holds unsaved changes" && fail "an empty file offered as a recovery file"
keys e
wait_for "Editing file :"
literal "Road"
keys Enter
wait_cells 6 20 23 "Road"
kill -TERM "$(program_pid)"
expect_equal "$(wait_exit)" "17" "exit code when no recovery file can be written"
wait_for "EXITED"
expect_terminal_restored
screen_text | grep -qF "Runtime error 17 at writeRecoveryFile." || fail "no report of the failure"
screen_text | grep -qF "File exists: DEMO.DAT.SAV99" || fail "no reason in the report"
make_data_file EXPECTED.ORIGINAL "${ORIGINAL[@]}"
cmp -s "$WORK/DEMO.DAT" "$WORK/EXPECTED.ORIGINAL" || fail "DEMO.DAT changed"
[ -s "$WORK/DEMO.DAT.SAV" ] && fail "DEMO.DAT.SAV written over"
rm -f "$WORK"/DEMO.DAT.SAV*

# Without an edit nothing is written.
restart
open_header_page
kill -TERM "$(program_pid)"
expect_equal "$(wait_exit)" "143" "exit code after SIGTERM without edits"
[ -e "$WORK/DEMO.DAT.SAV" ] && fail "a recovery file without edits"

# The terminal closed under the program, as when a window is shut or a connection lost.
restart
edit_project_name
pid=$(program_pid)
tmux -L "$SOCKET" kill-server
for i in $(seq 1 $((WAIT_SECONDS * 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program outlived its terminal"
cmp -s "$WORK/DEMO.DAT.SAV" "$WORK/RECOVERY.EDITED" ||
    fail "DEMO.DAT.SAV does not hold the edits after the hang-up"

# The next start offers the edits back; R opens them, X saves them and lets the copy go.
rm -f "$WORK/rc" "$WORK/stty.after"
start_program
wait_for "Name of data file (either new or old file)"
literal "demo.dat"
keys Enter
wait_for "holds unsaved changes to DEMO.DAT from an earlier run."
expect_equal "$(cells 8 13 24)" "DEMO.DAT.SAV" "the recovery file's name"
keys r
wait_for "Editing file :"
wait_cells 6 20 23 "Road"
keys Escape
wait_for "Select one :"
keys x
expect_equal "$(wait_exit)" "0" "exit code after X"
cmp -s "$WORK/DEMO.DAT" "$WORK/EXPECTED.EDITED" || fail "DEMO.DAT does not hold the recovered edits"
[ -e "$WORK/DEMO.DAT.SAV" ] && fail "the recovery file stayed after the save"

# DEMO.OLD's edits kept by a SIGTERM go to DEMO.OLD.SAV, which DEMO.DAT is never offered; a
# text file named DEMO.DAT.SAV is not offered either, and stays as it is.
restart
make_data_file DEMO.OLD KAVREN89.2 "Old plan" "Cost 1988" kUSD 0.3 Steel 10 12 20
printf 'shopping list\r\n' > "$WORK/DEMO.DAT.SAV"
wait_for "Name of data file (either new or old file)"
literal "demo.old"
keys Enter
wait_for "Do what with this file ?"
keys e
wait_for "Editing file :"
literal "Road"
keys Enter
wait_cells 6 20 23 "Road"
kill -TERM "$(program_pid)"
expect_equal "$(wait_exit)" "143" "exit code after SIGTERM on DEMO.OLD"
wait_for "Unsaved changes to DEMO.OLD kept in DEMO.OLD.SAV"
rm -f "$WORK/rc" "$WORK/stty.after"
start_program
wait_for "Name of data file (either new or old file)"
literal "demo.dat"
keys Enter
wait_for "Do what with this file ?"
screen_text | grep -qF "holds unsaved changes" && fail "DEMO.DAT offered a recovery file"
keys q
expect_equal "$(wait_exit)" "0" "exit code after Q"
[ "$(cat "$WORK/DEMO.DAT.SAV")" = $'shopping list\r' ] || fail "the text file was changed"
rm -f "$WORK/rc" "$WORK/stty.after"
start_program
wait_for "Name of data file (either new or old file)"
literal "demo.old"
keys Enter
wait_for "holds unsaved changes to DEMO.OLD from an earlier run."
expect_equal "$(cells 8 13 24)" "DEMO.OLD.SAV" "DEMO.OLD's recovery file"
echo "PASS"
