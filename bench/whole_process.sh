#!/usr/bin/env bash
# Whole-process timing of `kavren --compute` on a data file of 992 components: the
# program started, the file read, the report and the aggregation file written, the
# program ended; the same for --export (CSV and JSON) and --import of its CSV; beside it the same report computed by the Python script that writes
# the golden files of the tests (exact fractions, so much slower), when python3 is there.
#
# Usage: whole_process.sh KAVREN_BINARY [RUNS]
set -euo pipefail
bin=$(realpath "$1")
runs=${2:-50}
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../tests/compute/data/make_expected.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The components of the in-process benchmark: uncertain, with typed-looking values.
{
    printf 'KAVREN89.2\r\nBenchmark project\r\nBenchmark assessment\r\nkEUR\r\n0.5\r\n'
    for i in $(seq 1 992); do
        printf 'Component number %d\r\n%d.25\r\n%d.5\r\n%d\r\n' \
            "$i" $((i % 17)) $((i % 17 + 3 + i % 5)) $((i % 17 + 20 + i % 11))
    done
} > BENCH.DAT

# Seconds since the epoch, with nanoseconds.
now() { date +%s.%N; }

"$bin" --compute BENCH.DAT 2> /dev/null
start=$(now)
for _ in $(seq 1 "$runs"); do
    "$bin" --compute BENCH.DAT 2> /dev/null
done
end=$(now)
awk -v s="$start" -v e="$end" -v n="$runs" -v b="$(stat -c %s BENCH.KVL)" \
    'BEGIN { printf "kavren --compute, 992 components: %.2f ms a run (%d runs; report %d bytes)\n", (e - s) * 1000 / n, n, b }'

# The export of the same file as CSV and as JSON, and the import of a 992-row CSV, each
# as a whole process beside --compute (goal: within twice its time).
timed() {  # label, then the command
    local label=$1 start end
    shift
    "$@" > /dev/null 2>&1
    start=$(now)
    for _ in $(seq 1 "$runs"); do
        "$@" > /dev/null 2>&1
    done
    end=$(now)
    awk -v s="$start" -v e="$end" -v n="$runs" -v l="$label" \
        'BEGIN { printf "%s: %.2f ms a run\n", l, (e - s) * 1000 / n }'
}
timed "kavren --export=csv, 992 components" "$bin" --export=csv BENCH.DAT
timed "kavren --export=json, 992 components" "$bin" --export=json BENCH.DAT
"$bin" --export=csv BENCH.DAT > bench.csv
timed "kavren --import, 992 rows" "$bin" --import --replace bench.csv IMPORTED.DAT

if command -v python3 > /dev/null; then
    mkdir python && cp BENCH.DAT python/
    start=$(now)
    python3 "$script" python/BENCH.DAT > /dev/null
    end=$(now)
    awk -v s="$start" -v e="$end" \
        'BEGIN { printf "python3 make_expected.py, the same file: %.0f ms\n", (e - s) * 1000 }'
    # The same report but for its first line, which holds the time of the run.
    if cmp -s BENCH.AGG python/BENCH.AGG && cmp -s <(tail -n +2 BENCH.KVL) <(tail -n +2 python/BENCH.KVL); then
        echo "the two reports and aggregation files are the same"
    else
        echo "the outputs differ from the Python script's" >&2
        exit 1
    fi
fi
