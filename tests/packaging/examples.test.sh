#!/usr/bin/env bash
# The examples that the README's tour and the package use: doc/examples/ROAD.DAT is what
# `kavren --import` makes of doc/examples/sheet.csv with ROAD.DAT's own header, byte for byte,
# and the tour's import and computation work in an empty directory.
source "$(dirname "$0")/lib.sh"
kavren=$build_dir/kavren
examples=$source_dir/doc/examples

# Lines 2 to 5 of a data file: project, assessment, units, degree of dependency.
header_line() { sed -n "${1}s/\r\$//p" "$examples/ROAD.DAT"; }
mkdir "$work/again"
(cd "$work/again" && "$kavren" --import --project="$(header_line 2)" \
    --assessment="$(header_line 3)" --units="$(header_line 4)" --dependency="$(header_line 5)" \
    "$examples/sheet.csv" ROAD.DAT) >"$work/log" 2>&1 || fail "sheet.csv does not import"
cmp "$work/again/ROAD.DAT" "$examples/ROAD.DAT" >"$work/log" 2>&1 ||
    fail "doc/examples/ROAD.DAT is not what the import makes of sheet.csv"

mkdir "$work/tour"
cp "$examples/sheet.csv" "$work/tour/"
(cd "$work/tour" && "$kavren" --import sheet.csv ROAD.DAT) >"$work/log" 2>&1 ||
    fail "the tour's import fails"
(cd "$work/tour" && "$kavren" --compute ROAD.DAT) >"$work/log" 2>&1 ||
    fail "the tour's computation fails"
[ -s "$work/tour/ROAD.KVL" ] && [ -s "$work/tour/ROAD.AGG" ] || fail "the tour's computation wrote no outputs"
echo "PASS"
