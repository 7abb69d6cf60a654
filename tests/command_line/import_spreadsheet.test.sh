#!/usr/bin/env bash
# A table of components saved as CSV by a real spreadsheet program (LibreOffice, headless)
# imports to the expected data file; the data file then computes and exports.
set -u
bin=$(realpath "$1")
sheet="$(dirname "$(realpath "$0")")/data/components.fods"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    for f in err out.csv; do
        [ -f "$f" ] && { echo "--- $f ---"; cat "$f"; }
    done
    exit 1
}

if ! command -v soffice > /dev/null; then
    echo "SKIP: soffice is not installed (tools/install_deps.sh installs libreoffice-calc-nogui)"
    exit 77
fi
# Comma-separated, double quotes, UTF-8; a profile of its own, so that no other LibreOffice
# running for this user is disturbed.
HOME="$work" timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work/sheet" "$sheet" \
    > convert.log 2>&1
if [ ! -s sheet/components.csv ]; then
    echo "SKIP: LibreOffice did not convert the sheet: $(tail -3 convert.log)"
    exit 77
fi

"$bin" --import --project="Basin" --assessment="Pumps, 2026" --units=kEUR --dependency=0.5 \
    sheet/components.csv basin.dat < /dev/null > out 2> err
rc=$?
[ "$rc" -eq 0 ] || fail "--import: exit code $rc"
[ ! -s out ] && [ ! -s err ] || fail "--import said something"
expected=$(printf '%s\r\n' KAVREN89.2 Basin "Pumps, 2026" kEUR 0.5 'Pump, "big"' 0 5 10 \
    "Gr$(printf '\x81')n" -1.5 0.25 1000 | od -An -tx1)
[ "$(od -An -tx1 < BASIN.DAT)" = "$expected" ] || fail "BASIN.DAT: $(cat -A BASIN.DAT)"

"$bin" --export=csv basin.dat > out.csv 2> err || fail "--export: exit code $?"
grep -q '^1,"Pump, ""big""",0,5,10,' out.csv || fail "the export does not give the first row"
grep -q "^2,Grün,-1.5,0.25,1000," out.csv || fail "the export does not give the second row"
echo "PASS"
