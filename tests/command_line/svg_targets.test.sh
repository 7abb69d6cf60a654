#!/usr/bin/env bash
# `kavren --plot FILE --svg OUT` goes through the check made before any file is replaced:
# an OUT that reaches the data file (as it is named, in another case, through a link or a
# hard link) or a device, a FIFO or a socket (links followed, in another directory too) is
# refused with exit code 1 and one line, and nothing in either directory changes. A new name
# is written, and a link to a file has the file it reaches replaced, the link staying.
# Device nodes are copies of /dev/null made here with mknod; without root those rows skip.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    for f in out err; do
        [ -f "$work/$f" ] && { echo "--- $f ---"; cat "$work/$f"; }
    done
    exit 1
}

# Every entry below the current directory: its kind, inode, size, link target or device
# numbers, and the bytes of a regular file.
state() {
    find . -mindepth 1 | sort | while read -r entry; do
        stat -c '%n %F %i %s %t:%T %N' "$entry"
        [ -f "$entry" ] && [ ! -L "$entry" ] && md5sum < "$entry"
    done
}

data() {
    printf 'KAVREN89.2\r\nRoad\r\nCost\r\nkEUR\r\n0.5\r\nSteel\r\n0\r\n5\r\n10\r\n' > demo.dat
}

# Each row: what it is, the SVG name, the refusal's words, and what the row makes first
# (in a directory of its own, with the data file demo.dat and a directory other/).
rows=(
    "the data file|demo.dat|is the data file|:"
    "the data file in another case|DEMO.DAT|is the data file|:"
    "a link to the data file|out.svg|is the data file|ln -s demo.dat out.svg"
    "a hard link to the data file|out.svg|is the data file|ln demo.dat out.svg"
    "a FIFO|out.svg|is a device, a FIFO or a socket|mkfifo out.svg"
    "a link to a FIFO in another directory|out.svg|is a device, a FIFO or a socket|mkfifo other/pipe && ln -s other/pipe out.svg"
    "a socket|out.svg|is a device, a FIFO or a socket|python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"out.svg\")'"
    "a device|out.svg|is a device, a FIFO or a socket|root && mknod out.svg c 1 3"
    "a link to a device in another directory|out.svg|is a device, a FIFO or a socket|root && mknod other/null c 1 3 && ln -s \"\$PWD/other/null\" out.svg"
)
root() {
    [ "$(id -u)" -eq 0 ]
}

row=0
for entry in "${rows[@]}"; do
    IFS='|' read -r what name words make <<< "$entry"
    row=$((row + 1))
    mkdir "$work/$row" && cd "$work/$row" && mkdir other && data || fail "$what: set-up"
    if ! eval "$make" 2> /dev/null; then
        echo "SKIP row '$what': only root makes device nodes"
        cd "$work" && continue
    fi
    before=$(state)
    "$bin" --plot demo.dat --svg "$name" < /dev/null > "$work/out" 2> "$work/err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "$what: exit code $rc"
    [ ! -s "$work/out" ] || fail "$what: something on standard output"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: not one line on standard error"
    grep -qF -- "$name: $words" "$work/err" || fail "$what: the refusal does not say '$words'"
    [ "$(state)" = "$before" ] || fail "$what: something changed: $(diff <(echo "$before") <(state))"
    cd "$work" || exit 1
done

# What is written: a new name, and the file a link reaches (the link stays).
mkdir "$work/written" && cd "$work/written" && mkdir other && data || fail "set-up"
"$bin" --plot demo.dat --svg new.svg < /dev/null > "$work/out" 2> "$work/err" ||
    fail "a new name: exit code $?"
head -c 5 new.svg | grep -q '^<?xml' || fail "a new name: no SVG written"
echo "an earlier picture" > other/picture.svg
ln -s other/picture.svg link.svg
"$bin" --plot demo.dat --svg link.svg < /dev/null > "$work/out" 2> "$work/err" ||
    fail "a link to a file: exit code $?"
[ -L link.svg ] || fail "a link to a file: the link was replaced"
cmp -s other/picture.svg new.svg || fail "a link to a file: the file it reaches is not the SVG"
# A name beyond ASCII is the file system's name as given (here UTF-8), not read again as the
# program's own characters.
LANG=C.UTF-8 "$bin" --plot demo.dat --svg "Grün.svg" < /dev/null > "$work/out" 2> "$work/err" ||
    fail "a name beyond ASCII: exit code $?"
cmp -s new.svg "Grün.svg" || fail "a name beyond ASCII: no SVG under that name"
leftovers=$(find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$leftovers" = "./Grün.svg ./demo.dat ./link.svg ./new.svg ./other ./other/picture.svg " ] ||
    fail "files left behind: $leftovers"
echo "PASS"
