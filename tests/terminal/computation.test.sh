#!/usr/bin/env bash
# A data file typed on the title screen, S in the main menu: the run writes both
# output files, shows their names and ends with exit code 0.
. "$(dirname "$0")/lib.sh"

make_data_file basin.dat "KAVREN89.2" "Reservoir" "Basin costs" "kUSD" "0.5" \
    "Earthworks" "0" "5" "10" "Concrete" "0" "2" "10"
start_program
rc=$(run_from_menu basin.dat s)
expect_equal "$rc" "0" "exit code after the computation"
wait_for "EXITED"

summary=$(screen_text | grep -n "  Output summary file :   BASIN.KVL  ") || fail "summary file name not shown"
aggregation=$(screen_text | grep -n "^Aggregation data file :   BASIN.AGG  ") || fail "aggregation file name not shown"
expect_equal "$(( ${aggregation%%:*} - ${summary%%:*} ))" "2" "the two names stand two rows apart"
screen_text | grep -qF "Writing output $(printf '■%.0s' 1 2)" || fail "progress marks not shown"
# The names are highlighted: black on light grey.
screen_with_colours | grep "Output summary file" | grep -q $'\e\\[30m\e\\[47m  BASIN.KVL' ||
    fail "summary file name not highlighted"

# Both files were written beside the data file (the names ignore case, as typed).
[ -s "$WORK/BASIN.KVL" ] || fail "BASIN.KVL missing"
[ -s "$WORK/BASIN.AGG" ] || fail "BASIN.AGG missing"
expect_equal "$(head -c 13 "$WORK/BASIN.AGG")" "KAVRENAGG89.2" "aggregation file tag"
grep -q "AGGREGATION" "$WORK/BASIN.KVL" || fail "report has no AGGREGATION row"
echo "PASS"
