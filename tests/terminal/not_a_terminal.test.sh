#!/usr/bin/env bash
# Without a terminal the program says so on standard error and draws nothing.
set -u
bin=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$bin" < /dev/null > "$out" 2> "$err"
rc=$?
[ "$rc" -ne 0 ] || { echo "FAIL: exit code 0 without a terminal"; exit 1; }
[ ! -s "$out" ] || { echo "FAIL: something was written to standard output"; exit 1; }
[ "$(wc -l < "$err")" -eq 1 ] || { echo "FAIL: expected one line on standard error"; cat "$err"; exit 1; }
grep -q "terminal" "$err" || { echo "FAIL: message does not mention the terminal"; exit 1; }
echo "PASS"
