#!/usr/bin/env bash
# Tables of components saved as CSV by a real spreadsheet program (LibreOffice, headless)
# import to the expected data files; the data files then compute and export, and the export
# opens in LibreOffice again.
#
# The second sheet is an analyst's as LibreOffice holds it (a title row; WBS, Item, Low, Most
# likely, High, Notes; 25 lines with names such as Müller and Größe and numbers with decimal
# commas, the sheet being German; a Total row of sums): saved by the README's command it
# imports with one `kavren --import` and no editing of the sheet, and the export of the data
# file opens, by the README's command, with every text intact.
set -u
bin=$(realpath "$1")
data="$(dirname "$(realpath "$0")")/data"
sheet="$data/components.fods"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    for f in err out.csv convert.log; do
        [ -f "$f" ] && { echo "--- $f ---"; cat "$f"; }
    done
    exit 1
}

if ! command -v soffice > /dev/null; then
    echo "SKIP: soffice is not installed (tools/install_deps.sh installs libreoffice-calc-nogui)"
    exit 77
fi
# A profile of its own, so that no other LibreOffice running for this user is disturbed.
office() {
    HOME="$work" timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless "$@" \
        >> convert.log 2>&1
}
# Comma-separated, double quotes, UTF-8.
office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work/sheet" "$sheet"
if [ ! -s sheet/components.csv ]; then
    echo "SKIP: LibreOffice did not convert the sheet: $(tail -3 convert.log)"
    exit 77
fi

"$bin" --import --project="Basin" --assessment="Pumps, 2026" --units=kEUR --dependency=0.5 \
    sheet/components.csv basin.dat < /dev/null > out 2> err
rc=$?
[ "$rc" -eq 0 ] || fail "--import: exit code $rc"
[ ! -s out ] || fail "--import wrote on standard output"
[ "$(cat err)" = "sheet/components.csv:1: the column Note is not read" ] ||
    fail "--import said: $(cat err)"
expected=$(printf '%s\r\n' KAVREN89.2 Basin "Pumps, 2026" kEUR 0.5 'Pump, "big"' 0 5 10 \
    "Gr$(printf '\x81')n" -1.5 0.25 1000 | od -An -tx1)
[ "$(od -An -tx1 < BASIN.DAT)" = "$expected" ] || fail "BASIN.DAT: $(cat -A BASIN.DAT)"

"$bin" --export=csv basin.dat > out.csv 2> err || fail "--export: exit code $?"
grep -q '^1,"Pump, ""big""",0,5,10,' out.csv || fail "the export does not give the first row"
grep -q "^2,Grün,-1.5,0.25,1000," out.csv || fail "the export does not give the second row"

# The README's command: semicolons, double quotes, UTF-8, the numbers in full.
office --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false' \
    --outdir sheet "$data/cost_estimate.fods"
[ -s sheet/cost_estimate.csv ] || fail "LibreOffice did not convert the analyst's sheet"

"$bin" --import --project="North Depot" --units=kEUR --dependency=0.25 \
    sheet/cost_estimate.csv depot.dat < /dev/null > out 2> err
rc=$?
[ "$rc" -eq 0 ] || fail "--import: exit code $rc"
[ ! -s out ] || fail "--import wrote on standard output"
expected_said="sheet/cost_estimate.csv: line 1, above the header row on line 2, is not read
sheet/cost_estimate.csv:2: the columns WBS and Notes are not read
sheet/cost_estimate.csv: the total row on line 28 ('Total') is not imported (--keep-total imports it as a component)"
[ "$(cat err)" = "$expected_said" ] || fail "--import said: $(cat err)"

# 25 components after the five lines of the head; the texts in code page 437, the numbers
# with points.
lines=$(wc -l < DEPOT.DAT)
[ "$lines" -eq 105 ] || fail "DEPOT.DAT has $lines lines, not 105"
line() { sed -n "${1}p" DEPOT.DAT | tr -d '\r'; }
expect_line() {  # number, bytes
    [ "$(line "$1")" = "$2" ] ||
        fail "line $1 of DEPOT.DAT is '$(line "$1")', not '$2'"
}
expect_line 2 "North Depot"
expect_line 4 "kEUR"
expect_line 5 "0.25"
expect_line 6 "Site preparation"
expect_line 7 "12.5"
expect_line 8 "15"
expect_line 9 "22.5"
expect_line 10 "Earthworks, cut and fill"
expect_line 14 "$(printf 'M\x81ller drainage')"
expect_line 18 "$(printf 'Gr\x94\xe1e of the retaining wall')"
expect_line 20 "52.25"
expect_line 38 "$(printf 'Fa\x87ade')"
expect_line 94 "$(printf 'Stra\xe1enanschluss')"
expect_line 102 "Contingency for ground"
! grep -qa '^Total' DEPOT.DAT || fail "the Total row was imported"

# The export, opened in LibreOffice by the README's command and saved as a sheet: every
# text as it was.
"$bin" --export=csv depot.dat > export.csv 2> err || fail "--export: exit code $?"
[ ! -s err ] || fail "--export said something"
office --infilter=CSV:44,34,76,1 --convert-to fods --outdir back export.csv
[ -s back/export.fods ] || fail "LibreOffice did not open the export: $(tail -3 convert.log)"
for text in "Müller drainage" "Größe of the retaining wall" "Façade" "Straßenanschluss" \
    "Earthworks, cut and fill" "North Depot" "kEUR" "dependency_used" "Total"; do
    grep -qF "<text:p>$text</text:p>" back/export.fods || fail "the sheet of the export lacks '$text'"
done
echo "PASS"
