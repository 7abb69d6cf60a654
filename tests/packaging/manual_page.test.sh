#!/usr/bin/env bash
# The manual page: the linters find nothing to say, `man -l` renders it without a word on
# standard error, with the usual sections, every option and the project's version.
set -u
source_dir=$1
version=$3
page="$source_dir/doc/kavren.1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    for f in "$work"/*; do
        [ -s "$f" ] && { echo "--- $(basename "$f") ---"; head -40 "$f"; }
    done
    exit 1
}

[ -f "$page" ] || fail "no manual page at $page"
linters=0
if command -v mandoc > /dev/null; then
    mandoc -T lint "$page" > "$work/mandoc" 2>&1 || fail "mandoc -T lint failed"
    [ ! -s "$work/mandoc" ] || fail "mandoc -T lint has something to say"
    linters=$((linters + 1))
fi
if command -v groff > /dev/null; then
    groff -ww -z -man "$page" > "$work/groff" 2>&1 || fail "groff -ww -z failed"
    [ ! -s "$work/groff" ] || fail "groff -ww -z has something to say"
    linters=$((linters + 1))
fi
[ "$linters" -gt 0 ] || fail "neither mandoc nor groff is installed (tools/install_deps.sh installs them)"

command -v man > /dev/null || fail "man is not installed (tools/install_deps.sh installs man-db)"
LANG=C.UTF-8 MANWIDTH=80 man -l "$page" > "$work/rendered" 2> "$work/warnings" || fail "man -l failed"
[ ! -s "$work/warnings" ] || fail "man -l wrote to standard error"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" ENVIRONMENT EXAMPLES; do
    grep -qx "$section" "$work/rendered" || fail "no section $section"
done
for option in --compute --export --import --project --assessment --units --dependency \
    --replace --keep-total --plot --svg --total --at --within --format "-h, --help" \
    "-V, --version"; do
    grep -q -- "^       $option" "$work/rendered" || fail "OPTIONS does not describe $option"
done
for name in TERM LANG NO_COLOR; do
    grep -q "^       $name" "$work/rendered" || fail "ENVIRONMENT does not name $name"
done
grep -q "kavren --compute" "$work/rendered" || fail "EXAMPLES shows no batch use"
grep -q "kavren --import" "$work/rendered" || fail "EXAMPLES shows no import"
grep -q "kavren --export=json" "$work/rendered" || fail "EXAMPLES shows no export"
grep -q "kavren --plot road.dat --svg" "$work/rendered" || fail "EXAMPLES shows no plot"
grep -q "kavren --total road.dat --at" "$work/rendered" || fail "EXAMPLES shows no total"
grep -qx "COPYRIGHT" "$work/rendered" || fail "no section COPYRIGHT"
grep -q "MIT licence" "$work/rendered" || fail "the licence is not named"
head -1 "$page" | grep -q "\"kavren $version\"" || fail "the page is not of version $version: $(head -1 "$page")"
echo "PASS ($linters linters)"
