#!/usr/bin/env bash
# SIGTERM, Ctrl-C (SIGINT) and SIGHUP end `kavren --compute` at once, with 143, 255 and
# 129, and no output is ever seen cut: the files under their names are the outputs of a
# whole run.
set -u
set -m  # background jobs keep SIGINT, as a command started from a terminal does
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    ls -l
    exit 1
}

{
    printf 'KAVREN89.2\r\nSignals\r\nA full table\r\nkEUR\r\n0.5\r\n'
    for i in $(seq 1 992); do
        printf 'Component %d\r\n%d.25\r\n%d.5\r\n%d\r\n' "$i" $((i % 17)) $((i % 17 + 3 + i % 5)) $((i % 17 + 20 + i % 11))
    done
} > FULL.DAT
"$bin" --compute FULL.DAT < /dev/null 2> /dev/null || fail "the reference run failed"
mv FULL.KVL REFERENCE.KVL
mv FULL.AGG REFERENCE.AGG
runs=5000
names=$(for _ in $(seq 1 $runs); do printf 'FULL.DAT '; done)

for case in "TERM 143" "INT 255" "HUP 129"; do
    set -- $case
    signal=$1 expected=$2
    rm -f FULL.KVL FULL.AGG err
    # shellcheck disable=SC2086
    "$bin" --compute $names < /dev/null > out 2> err &
    pid=$!
    # A run has finished once it names its outputs (the names are shown only once both are
    # in place; an output name is taken by an empty file earlier, while the run computes).
    for _ in $(seq 1 1000); do
        grep -q "^Aggregation data file" err && break
        sleep 0.01
    done
    grep -q "^Aggregation data file" err || fail "SIG$signal: no run finished"
    kill -s "$signal" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq "$expected" ] || fail "SIG$signal: exit code $rc, expected $expected"
    done_runs=$(grep -c "^Aggregation data file" err)
    [ "$done_runs" -lt $runs ] || fail "SIG$signal: every run finished before the signal"
    cmp -s FULL.AGG REFERENCE.AGG || fail "SIG$signal: FULL.AGG is not the output of a whole run"
    cmp -s <(tail -n +2 FULL.KVL) <(tail -n +2 REFERENCE.KVL) ||
        fail "SIG$signal: FULL.KVL is not the output of a whole run"
    leftovers=$(ls | grep -v -e '^FULL\.\(DAT\|KVL\|AGG\)$' -e '^REFERENCE\.' -e '^out$' -e '^err$')
    [ -z "$leftovers" ] || fail "SIG$signal: files left behind: $leftovers"
done
echo "PASS (runs done before the signal: $done_runs)"
