#!/usr/bin/env bash
# Under a locale whose numbers take a decimal comma (de_DE.UTF-8, made with localedef in a
# temporary directory), every output is what the C locale gives: the report and the
# aggregation file, the CSV and JSON exports, and the SVG of --plot, whose coordinates must
# keep their points to be read at all.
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

mkdir locales
if ! command -v localedef > /dev/null ||
    ! localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" > /dev/null 2>&1; then
    echo "SKIP: no de_DE locale can be made here (localedef and the locales' sources)"
    exit 77
fi
german() {
    LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 "$@"
}
# The locale really writes a decimal comma: else the test would show nothing.
[ "$(german /usr/bin/printf '%.2f' 0.5 2> /dev/null)" = "0,50" ] || {
    echo "SKIP: the made locale does not write a decimal comma"
    exit 77
}

mkdir c de
cp "$golden/MANY37.DAT" c/
cp "$golden/MANY37.DAT" de/
(cd c && LC_ALL=C "$bin" --compute MANY37.DAT < /dev/null > /dev/null 2>&1) || fail "--compute in C"
(cd de && german "$bin" --compute MANY37.DAT < /dev/null > /dev/null 2>&1) ||
    fail "--compute in de_DE"
cmp -s c/MANY37.AGG de/MANY37.AGG || fail "the aggregation file differs"
cmp -s <(tail -n +2 c/MANY37.KVL) <(tail -n +2 de/MANY37.KVL) || fail "the report differs"
for format in csv json; do
    LC_ALL=C "$bin" --export=$format c/MANY37.DAT > c.$format 2> /dev/null || fail "$format in C"
    german "$bin" --export=$format de/MANY37.DAT > de.$format 2> /dev/null ||
        fail "$format in de_DE"
    cmp -s c.$format de.$format || fail "the $format export differs"
done
LC_ALL=C "$bin" --plot c/MANY37.DAT --svg c.svg < /dev/null > /dev/null 2>&1 || fail "--plot in C"
german "$bin" --plot de/MANY37.DAT --svg de.svg < /dev/null > /dev/null 2>&1 ||
    fail "--plot in de_DE"
grep -qE '="[0-9]+,[0-9]' de.svg && fail "the SVG has a number with a decimal comma"
cmp -s c.svg de.svg || fail "the SVG differs"
echo "PASS"
