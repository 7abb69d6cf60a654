#!/usr/bin/env bash
# Whole-process timing of `kavren --compute` on a data file of 992 components: the
# program started, the file read, the report and the aggregation file written, the
# program ended; the same for --export (CSV and JSON) and --import of its CSV; beside it
# the same report computed by the Python script that writes
# the golden files of the tests (exact fractions, so much slower), when python3 is there.
# Then one `kavren --compute` over 200 and over 2,000 files of 30 components in one
# directory, as time per file: the cost of finding names must not grow with the directory.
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

# One data file of 30 components.
small_file() {
    printf 'KAVREN89.2\r\nBatch project\r\nBatch assessment %d\r\nkEUR\r\n0.5\r\n' "$1"
    for i in $(seq 1 30); do
        printf 'Component %d\r\n%d\r\n%d\r\n%d\r\n' "$i" $((i % 7)) $((i % 7 + 2)) $((i % 7 + 5))
    done
}
mkdir batch
small_file 0 > batch/TEMPLATE
# "wall user system" of one batch in `dir`, in seconds.
time_batch() {
    local TIMEFORMAT='%3R %3U %3S'
    { time (cd "$1" && "$bin" --compute F*.DAT 2> /dev/null); } 2>&1
}
# The faster of two such results.
faster() {
    if [ -z "$1" ] || awk -v t="${2%% *}" -v b="${1%% *}" 'BEGIN { exit !(t < b) }'; then
        echo "$2"
    else
        echo "$1"
    fi
}
report() {
    awk -v times="$3" -v n="$1" -v p="$2" 'BEGIN {
        split(times, t, " ")
        printf "kavren --compute, %d files of 30 components in one directory (%s): %.3f ms a file, %.3f ms of it on the processor (best of 3)\n", n, p, t[1] * 1000 / n, (t[2] + t[3]) * 1000 / n
    }'
}
# Each round in a directory of its own: the outputs written afresh, then replaced. The best
# of three rounds is reported, since other work on the machine only ever adds time; beside
# it the processor time of that run, which waiting for the disk does not inflate. (Files are
# never removed here: ext4 takes longer to find a free inode while many were freed lately,
# on the whole file system; TMPDIR=/dev/shm leaves the disk's file system out.)
for count in 200 2000; do
    new=
    replaced=
    for round in 1 2 3; do
        dir="batch/$count.$round"
        mkdir "$dir"
        for n in $(seq -f '%05g' 1 "$count"); do
            cp batch/TEMPLATE "$dir/F$n.DAT"
        done
        new=$(faster "$new" "$(time_batch "$dir")")
        replaced=$(faster "$replaced" "$(time_batch "$dir")")
    done
    report "$count" "outputs new" "$new"
    report "$count" "outputs replaced" "$replaced"
done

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
