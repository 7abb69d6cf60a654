#!/usr/bin/env bash
# Whole-process timings of kavren beside the floor: a small C program (io_floor) that does a
# computation run's input and output as cheaply as a program can (reads the data file,
# writes files of the report's and the aggregation file's sizes, each by a temporary file and
# a rename). Every figure is printed as it was measured and as a ratio to the floor's.
#
# On one data file of 992 components: --compute, --export (CSV and JSON), --plot --svg,
# --total (its text, and JSON with the chance of a budget), --import of its CSV and the
# refused --import of a CSV of 100,000 rows, and --version (the start-up alone), all started
# in turn, with their medians, peak memory and ratios (also to --compute). Then --compute
# over 200 and over 2,000 files of 30 components in one directory, as time per file beside
# the floor over the same files (the cost of finding names must not grow with the directory),
# with the system calls a file when strace is there. Last, the same report computed by the
# Python script that writes the golden files of the tests (exact fractions, so much slower),
# when python3 is there.
#
# Usage: whole_process.sh KAVREN_BINARY IO_FLOOR PROCESS_TIMES [RUNS]
set -euo pipefail
bin=$(realpath "$1")
floor=$(realpath "$2")
times=$(realpath "$3")
runs=${4:-50}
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
cp BENCH.DAT FLOOR.DAT

"$bin" --compute BENCH.DAT 2> /dev/null
report_bytes=$(stat -c %s BENCH.KVL)
aggregation_bytes=$(stat -c %s BENCH.AGG)
"$bin" --export=csv BENCH.DAT > bench.csv
# 100,000 rows: the export's rows again and again under its header; the import refuses the
# table at its 993rd row, so it should read no more than that.
{
    head -n 1 bench.csv
    tail -n +2 bench.csv | awk '{ rows[NR] = $0 } END { for (i = 0; i < 100000; ++i) print rows[i % NR + 1] }'
} > big.csv
echo "report $report_bytes bytes, aggregation file $aggregation_bytes bytes;" \
    "CSV of 992 rows $(stat -c %s bench.csv) bytes, of 100,000 rows $(stat -c %s big.csv) bytes"

# The floor first (the ratios' base), --compute second (the second ratio's reference).
tab=$'\t'
cat > commands <<EOF
floor: read, write two files, rename${tab}$floor $report_bytes $aggregation_bytes FLOOR.DAT
kavren --compute, 992 components${tab}$bin --compute BENCH.DAT
kavren --export=csv, 992 components${tab}$bin --export=csv BENCH.DAT
kavren --export=json, 992 components${tab}$bin --export=json BENCH.DAT
kavren --plot --svg, 992 components${tab}$bin --plot BENCH.DAT --svg BENCH.SVG
kavren --total, 992 components${tab}$bin --total BENCH.DAT
kavren --total --format=json --within=3e4, 992 components${tab}$bin --total BENCH.DAT --format=json --within=3e4
kavren --import, 992 rows${tab}$bin --import --replace bench.csv IMPORTED.DAT
kavren --import, 100,000 rows (refused)${tab}$bin --import --replace big.csv BIG.DAT
kavren --version (start-up alone)${tab}$bin --version
EOF
"$times" "$runs" 2 commands

# One data file of 30 components.
small_file() {
    printf 'KAVREN89.2\r\nBatch project\r\nBatch assessment %d\r\nkEUR\r\n0.5\r\n' "$1"
    for i in $(seq 1 30); do
        printf 'Component %d\r\n%d\r\n%d\r\n%d\r\n' "$i" $((i % 7)) $((i % 7 + 2)) $((i % 7 + 5))
    done
}
mkdir batch
small_file 0 > batch/TEMPLATE
# "wall user system" of one run of a command over every data file in `dir`, in seconds.
time_batch() {
    local dir=$1 TIMEFORMAT='%3R %3U %3S'
    shift
    { time (cd "$dir" && "$@" F*.DAT 2> /dev/null); } 2>&1
}
# The faster of two such results.
faster() {
    if [ -z "$1" ] || awk -v t="${2%% *}" -v b="${1%% *}" 'BEGIN { exit !(t < b) }'; then
        echo "$2"
    else
        echo "$1"
    fi
}
report() {  # files, what, kavren's times, the floor's times
    awk -v n="$1" -v p="$2" -v k="$3" -v f="$4" 'BEGIN {
        split(k, a, " "); split(f, b, " ")
        printf "kavren --compute, %d files of 30 components in one directory (%s): %.3f ms a file, %.3f ms of it on the processor; floor %.3f ms a file; %.2f x floor (best of 3)\n", n, p, a[1] * 1000 / n, (a[2] + a[3]) * 1000 / n, b[1] * 1000 / n, a[1] / b[1]
    }'
}
# Each round in directories of their own (one for kavren, one for the floor): the outputs
# written afresh, then replaced. The best of three rounds is reported, since other work on the
# machine only ever adds time; beside it the processor time of that run, which waiting for the
# disk does not inflate. (Files are never removed here: ext4 takes longer to find a free inode
# while many were freed lately, on the whole file system; TMPDIR=/dev/shm leaves the disk's
# file system out.)
small_kvl=0
small_agg=0
for count in 200 2000; do
    new=
    replaced=
    floor_new=
    floor_replaced=
    for round in 1 2 3; do
        dir="batch/$count.$round"
        mkdir "$dir" "$dir.floor"
        for n in $(seq -f '%05g' 1 "$count"); do
            cp batch/TEMPLATE "$dir/F$n.DAT"
            cp batch/TEMPLATE "$dir.floor/F$n.DAT"
        done
        new=$(faster "$new" "$(time_batch "$dir" "$bin" --compute)")
        if [ "$small_kvl" = 0 ]; then
            small_kvl=$(stat -c %s "$dir/F00001.KVL")
            small_agg=$(stat -c %s "$dir/F00001.AGG")
        fi
        floor_new=$(faster "$floor_new" "$(time_batch "$dir.floor" "$floor" "$small_kvl" "$small_agg")")
        replaced=$(faster "$replaced" "$(time_batch "$dir" "$bin" --compute)")
        floor_replaced=$(faster "$floor_replaced" "$(time_batch "$dir.floor" "$floor" "$small_kvl" "$small_agg")")
    done
    report "$count" "outputs new" "$new" "$floor_new"
    report "$count" "outputs replaced" "$replaced" "$floor_replaced"
done

# The system calls of the batch over 2,000 files (outputs replaced), and of one --compute of
# the 992 file.
if command -v strace > /dev/null; then
    calls() {  # the calls of the total line of strace's summary in FILE
        awk '$NF == "total" { print $4; exit }' "$1"
    }
    (cd batch/2000.1 && strace -f -c -o ../strace.batch "$bin" --compute F*.DAT 2> /dev/null)
    strace -f -c -o strace.single "$bin" --compute BENCH.DAT 2> /dev/null
    strace -f -c -o strace.floor "$floor" "$report_bytes" "$aggregation_bytes" FLOOR.DAT
    awk -v b="$(calls batch/strace.batch)" -v s="$(calls strace.single)" -v f="$(calls strace.floor)" 'BEGIN {
        printf "system calls: kavren --compute over 2,000 files %.1f a file; over the 992 file %d (floor %d)\n", b / 2000, s, f
    }'
else
    echo "system calls: not counted (strace is not installed)"
fi

if command -v python3 > /dev/null; then
    "$bin" --compute BENCH.DAT 2> /dev/null
    mkdir python && cp BENCH.DAT python/
    start=$(date +%s.%N)
    python3 "$script" python/BENCH.DAT > /dev/null
    end=$(date +%s.%N)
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
