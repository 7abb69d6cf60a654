#!/usr/bin/env bash
# The real binary's --compute on a data file whose lines end with LF alone, and on one whose
# first line ends with CR LF and the rest with LF: the outputs of the CR LF file.
set -u
bin=$(realpath "$1")
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    exit 1
}

for variant in lf mixed; do
    case $variant in
        lf) sed 's/\r$//' "$golden/TWELVE.DAT" > TWELVE.DAT ;;
        mixed) sed '2,$s/\r$//' "$golden/TWELVE.DAT" > TWELVE.DAT ;;
    esac
    cmp -s TWELVE.DAT "$golden/TWELVE.DAT" && fail "$variant: the fixture still has CR LF"
    "$bin" --compute TWELVE.DAT < /dev/null > out 2> err
    rc=$?
    [ "$rc" -eq 0 ] || fail "$variant: exit code $rc: $(cat err)"
    cmp -s TWELVE.AGG "$golden/TWELVE.AGG" || fail "$variant: TWELVE.AGG differs"
    cmp -s <(tail -n +2 TWELVE.KVL) <(tail -n +2 "$golden/TWELVE.KVL") ||
        fail "$variant: TWELVE.KVL differs"
    rm -f TWELVE.*
done
echo "PASS"
