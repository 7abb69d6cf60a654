#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a bounded time on a copy of its seed corpus.
# Usage: run.sh FUZZ_BUILD_DIR SECONDS_PER_TARGET
set -u
build=$(realpath "$1")
seconds=${2:-30}
seeds=$(dirname "$(realpath "$0")")/corpus
status=0
for target in parse_real load_assessment computation editor import_json; do
    program=$build/${target}_fuzz
    corpus=$build/corpus/$target
    mkdir -p "$corpus" "$build/findings/$target"
    echo "== $target: $seconds s"
    if ! (cd "$build/findings/$target" &&
          "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
              -print_final_stats=1 "$corpus" "$seeds/$target" 2>"$build/findings/$target.log"); then
        echo "FAIL: $target found a fault; see $build/findings/$target.log and the crash file in $build/findings/$target"
        tail -n 40 "$build/findings/$target.log"
        status=1
    else
        grep -E "^stat::number_of_executed_units|^Done" "$build/findings/$target.log" | head -2
    fi
done
exit $status
