#!/usr/bin/env bash
# SIGTERM, Ctrl-C (SIGINT) and SIGHUP end `kavren --import` and `kavren --export` at once,
# with 143, 255 and 129, also while they wait for another process: for the writer of a
# FIFO that is the table, for more of a table that keeps coming, for a reader of standard
# output that reads nothing (and when that reader leaves after the signal). An import that
# a signal ends writes no data file; an export says nothing of a failed write.
set -u
set -m  # background jobs keep SIGINT, as a command started from a terminal does
bin=$(realpath "$1")
work=$(mktemp -d)
writer=
cleanup() {
    [ -n "$writer" ] && kill "$writer" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    ls -l
    [ -f err ] && { echo "--- err ---"; cat err; }
    exit 1
}

# Waits (up to some seconds) until process $1 sleeps in the kernel, as it does while it
# waits for a writer, a reader or more bytes.
wait_until_waiting() {
    for _ in $(seq 1 300); do
        state=$(awk '{print $3}' "/proc/$1/stat" 2> /dev/null)
        [ "$state" = S ] && return 0
        sleep 0.01
    done
    return 0  # the signal is sent all the same: the outcome must not depend on it
}

# The exit code of process $1 once it has ended, in $rc; a process that goes on after the
# signal (as one that tries a wait again would) is killed after a long while, so that the
# test fails rather than hangs.
ended() {
    for _ in $(seq 1 2000); do
        kill -0 "$1" 2> /dev/null || break
        sleep 0.01
    done
    kill -0 "$1" 2> /dev/null && kill -KILL "$1"
    wait "$1"
    rc=$?
}

{
    printf 'KAVREN89.2\r\nSignals\r\nA full table\r\nkEUR\r\n0.5\r\n'
    for i in $(seq 1 992); do
        printf 'Component %d\r\n%d.25\r\n%d.5\r\n%d\r\n' "$i" $((i % 17)) $((i % 17 + 3)) $((i % 17 + 20))
    done
} > FULL.DAT
mkfifo table.csv output

for case in "TERM 143" "INT 255" "HUP 129"; do
    set -- $case
    signal=$1 expected=$2

    # The table a FIFO that nobody writes to.
    "$bin" --import table.csv OUT.DAT < /dev/null > out 2> err &
    pid=$!
    wait_until_waiting "$pid"
    kill -s "$signal" "$pid"
    ended "$pid"
    [ "$rc" -eq "$expected" ] || fail "SIG$signal, a FIFO without a writer: exit code $rc"
    [ ! -s err ] || fail "SIG$signal, a FIFO without a writer: said something"
    [ ! -e OUT.DAT ] || fail "SIG$signal, a FIFO without a writer: a data file was written"

    # A table that keeps coming, a little at a time.
    "$bin" --import table.csv OUT.DAT < /dev/null > out 2> err &
    pid=$!
    (
        echo "name,min,mode,max"
        while :; do
            echo "Part,1,2,3"
            sleep 0.01
        done
    ) > table.csv &
    writer=$!
    sleep 0.2
    kill -s "$signal" "$pid"
    ended "$pid"
    kill "$writer" 2> /dev/null
    wait "$writer" 2> /dev/null
    writer=
    [ "$rc" -eq "$expected" ] || fail "SIG$signal, a table that keeps coming: exit code $rc"
    [ ! -e OUT.DAT ] || fail "SIG$signal, a table that keeps coming: a data file was written"

    # Standard output a pipe whose reader reads nothing (the export is larger than a pipe
    # holds), then the same with the reader leaving after the signal.
    for leaving in no yes; do
        exec 7<> output
        "$bin" --export=csv FULL.DAT < /dev/null > output 2> err 7<&- &
        pid=$!
        wait_until_waiting "$pid"
        kill -s "$signal" "$pid"
        [ "$leaving" = yes ] && exec 7<&-
        ended "$pid"
        exec 7<&-
        [ "$rc" -eq "$expected" ] ||
            fail "SIG$signal, a reader that reads nothing (leaving: $leaving): exit code $rc"
        [ ! -s err ] || fail "SIG$signal, a reader that reads nothing (leaving: $leaving): said something"
    done
done
leftovers=$(ls | grep -v -e '^FULL\.DAT$' -e '^table\.csv$' -e '^output$' -e '^out$' -e '^err$')
[ -z "$leftovers" ] || fail "files left behind: $leftovers"
echo "PASS"
