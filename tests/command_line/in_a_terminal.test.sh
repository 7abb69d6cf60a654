#!/usr/bin/env bash
# With a terminal on every stream, the options still leave it alone: --help, --version,
# a command line not understood and --compute write plain lines (no control sequence),
# keep the terminal's modes, and end with their own exit codes.
set -u
bin=$(realpath "$1")
golden=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
command -v script > /dev/null || { echo "FAIL: script (bsdutils) is not installed"; exit 1; }

fail() {
    echo "FAIL: $*"
    [ -f session ] && od -c session | head -20
    exit 1
}

cp "$golden/ONE.DAT" ONE.DAT
for case in "--help:0" "--version:0" "--bogus:2" "--compute:2" "--compute one.dat:0"; do
    arguments=${case%:*} expected=${case##*:}
    # The modes before and after, and the exit code, as the last lines of the session.
    script -qec "stty -g > before; $bin $arguments; echo \"rc=\$?\"; stty -g > after" session \
        < /dev/null > /dev/null 2>&1
    grep -aq "rc=$expected" session || fail "'$arguments': expected exit code $expected"
    if LC_ALL=C grep -aq $'\x1b' session; then fail "'$arguments' wrote a control sequence"; fi
    cmp -s before after || fail "'$arguments' changed the terminal's modes"
done
[ -s ONE.KVL ] && [ -s ONE.AGG ] || fail "--compute in a terminal wrote no outputs"
echo "PASS"
