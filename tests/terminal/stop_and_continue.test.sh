#!/usr/bin/env bash
# Stopped (SIGTSTP) the program gives the terminal back; continued, it takes it again on
# the primary screen and draws the whole screen anew, so that its last screen stays after
# the end.
. "$(dirname "$0")/lib.sh"

make_data_file DEMO.DAT "KAVREN89.2" "P" "A" "U" "0.5"
start_program
wait_for "Name of data file (either new or old file)"
literal "abc"
wait_cells 24 20 22 "abc"
pid=$(program_pid)
tty=$(pane_format '#{pane_tty}')
kill -TSTP "$pid"
for i in $(seq 1 $((WAIT_SECONDS * 20))); do
    [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] && break
    sleep 0.05
done
expect_equal "$(ps -o stat= -p "$pid" | cut -c1)" "T" "stopped"
stty -F "$tty" -a | grep -qw -- "-icanon" && fail "terminal left raw while stopped"
# Something else draws while the program is stopped.
printf '\033[2J\033[HSOMETHING ELSE' > "$tty"
wait_for "SOMETHING ELSE"
kill -CONT "$pid"
wait_for "Name of data file (either new or old file)"
screen_text | grep -qF "SOMETHING ELSE" && fail "the screen was not drawn anew"
expect_equal "$(pane_format '#{alternate_on}')" "0" "alternate screen after continuing"
expect_equal "$(cells 24 20 22)" "abc" "typed text after continuing"
literal "d"
wait_cells 24 20 23 "abcd"
keys Enter
wait_for " does not exist.  OK to create it? "
keys n
rc=$(run_from_menu "demo.dat" q)
expect_equal "$rc" "0" "exit code"
wait_for "EXITED"
screen_text | grep -qF "Do what with this file ?" || fail "last screen lost at the end"
expect_terminal_restored
echo "PASS"
