#!/usr/bin/env bash
# The real binary with its standard streams redirected, as from a script or cron:
# --help, --version, a command line it does not understand, and --compute.
set -u
bin=$(realpath "$1")
golden=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    for f in out err; do
        [ -f "$f" ] && { echo "--- $f ---"; cat "$f"; }
    done
    exit 1
}

# Runs the binary with no terminal anywhere; its exit code goes to $rc.
run() {
    "$bin" "$@" < /dev/null > out 2> err
    rc=$?
}

run --help
[ "$rc" -eq 0 ] || fail "--help: exit code $rc"
[ ! -s err ] || fail "--help wrote to standard error"
head -1 out | grep -qx "Usage: kavren" || fail "--help does not start with the synopsis"
grep -q -- "--compute FILE" out || fail "--help does not name --compute"
grep -q "man kavren" out || fail "--help does not say where the manual is"

run --version
[ "$rc" -eq 0 ] || fail "--version: exit code $rc"
[ "$(head -1 out)" = "kavren $version" ] || fail "--version printed '$(head -1 out)' first"
grep -q "^Copyright (c) 2026 The KAVREN developers$" out || fail "--version names no copyright"
grep -q "MIT" out || fail "--version names no licence"
[ ! -s err ] || fail "--version wrote to standard error"
for args in -h -V --he --vers; do
    run $args
    [ "$rc" -eq 0 ] || fail "'$args': exit code $rc"
    [ ! -s err ] || fail "'$args' wrote to standard error"
done
run -h
head -1 out | grep -qx "Usage: kavren" || fail "-h is not --help"
run -V
[ "$(head -1 out)" = "kavren $version" ] || fail "-V is not --version"

# Mistakes: one line naming the problem, then where to look; exit code 2.
for args in "--frobnicate" "-x" "--compute" "--compute=BASIN.DAT" "--export=xml BASIN.DAT" \
    "--export" "A.DAT B.DAT" "--units=kg A.DAT" "--p A.DAT" "--keep-total A.DAT"; do
    # shellcheck disable=SC2086
    run $args
    [ "$rc" -eq 2 ] || fail "'$args': exit code $rc"
    [ ! -s out ] || fail "'$args' wrote to standard output"
    head -1 err | grep -q "^kavren: " || fail "'$args': no line naming the problem"
    [ "$(sed -n 2p err)" = "Try 'kavren --help' for more information." ] ||
        fail "'$args': no pointer to --help after the problem"
    [ "$(wc -l < err)" -eq 2 ] || fail "'$args': expected the problem and the pointer"
done
run --frobnicate
grep -q -- "--frobnicate" err || fail "the unknown option is not named"
run --p A.DAT
[ "$(head -1 err)" = "kavren: option '--p' is ambiguous; possibilities: '--plot' '--project'" ] ||
    fail "the ambiguous abbreviation: '$(head -1 err)'"

# A data file name alone is the interactive program, which needs a terminal.
run BASIN.DAT
[ "$rc" -eq 1 ] || fail "a name without a terminal: exit code $rc"
grep -q "must be a terminal" err || fail "a name without a terminal: '$(cat err)'"
[ ! -e BASIN.DAT ] || fail "a name without a terminal made a file"

# --compute: the outputs of the golden files (the report's first line holds the time
# and date of the run), the names on standard error, nothing on standard output.
cp "$golden/ONE.DAT" one.dat
cp "$golden/THIRTEEN.DAT" THIRTEEN.DAT
run --compute one.dat thirteen.dat
[ "$rc" -eq 0 ] || fail "--compute: exit code $rc"
[ ! -s out ] || fail "--compute wrote to standard output"
for base in ONE THIRTEEN; do
    cmp -s "$base.AGG" "$golden/$base.AGG" || fail "$base.AGG differs"
    cmp -s <(tail -n +2 "$base.KVL") <(tail -n +2 "$golden/$base.KVL") || fail "$base.KVL differs"
    head -1 "$base.KVL" | grep -q "^KAVREN  89.02 *$base.KVL   [ 0-9][0-9]:[0-9][0-9]:[0-9][0-9]   [ 0-9][0-9]-[A-Z][a-z][a-z]-[0-9]\{4\}"$'\r'"\$" ||
        fail "$base.KVL: first line '$(head -1 "$base.KVL")'"
done
expected="Computing ONE.DAT
  Output summary file : ONE.KVL
Aggregation data file : ONE.AGG
Computing THIRTEEN.DAT
  Output summary file : THIRTEEN.KVL
Aggregation data file : THIRTEEN.AGG"
[ "$(cat err)" = "$expected" ] || fail "--compute: standard error"

# A file that fails in the middle: the others are computed, the exit code is its own.
printf 'KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nPart\r\n1,5\r\n2\r\n3\r\n' > BAD.DAT
rm -f ONE.KVL ONE.AGG THIRTEEN.KVL THIRTEEN.AGG
run --comp BAD.DAT -- one.dat
[ "$rc" -eq 106 ] || fail "a bad number: exit code $rc"
[ -s ONE.KVL ] && [ -s ONE.AGG ] || fail "the file after the failing one was not computed"
[ ! -e BAD.KVL ] && [ ! -e BAD.AGG ] || fail "the failing file left outputs"
grep -qx "Runtime error 106 at readNumber." err || fail "no run-time error report on standard error"
[ "$(ls | grep -c tmp)" -eq 0 ] || fail "temporary files left: $(ls)"

# A lone "-" is a file name like any other, not standard input.
mkdir dash && cd dash || fail "no directory for the dash"
cp "$golden/ONE.DAT" ./-
run --compute -
[ "$rc" -eq 0 ] || fail "--compute -: exit code $rc"
head -1 err | grep -qx "Computing -" || fail "--compute - did not compute the file named -"
[ -s ./-.KVL ] && [ -s ./-.AGG ] || fail "--compute - wrote no outputs beside the file named -"
cd .. || exit 1
echo "PASS"
