#!/usr/bin/env bash
# A closed pipe is a failed write, not the end: with its standard error a pipe that nobody
# reads, `kavren --compute` still writes both outputs and ends with 0 (SIGPIPE is ignored).
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

printf 'KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nPart\r\n1\r\n2\r\n3\r\n' > DEMO.DAT
mkfifo pipe
exec 4<> pipe   # a reader, so that opening for writing does not wait
exec 5> pipe
exec 4<&-       # and no reader any more: every write to fd 5 fails with EPIPE
rm pipe
"$bin" --compute DEMO.DAT < /dev/null > /dev/null 2>&5
rc=$?
exec 5>&-
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc with a closed pipe (141 is death by SIGPIPE)"; exit 1; }
[ -s DEMO.KVL ] && [ -s DEMO.AGG ] || { echo "FAIL: outputs missing"; exit 1; }
echo "PASS"
