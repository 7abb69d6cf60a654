#!/usr/bin/env bash
# The build directories as make configures them: a configure that fails leaves nothing that
# stops the next one (on a fresh machine the first `make run` once left a cache behind, and
# make never configured again), and the program alone needs neither GoogleTest nor Google
# Benchmark. Both are hidden from CMake here, as on a machine without them.
# Usage: configure_again.sh SOURCE_DIR
set -u
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src" || exit 1
# The make that runs this test may have handed its job server down; the make below is its own.
unset MAKEFLAGS MFLAGS MAKELEVEL
without=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

fail() {
    echo "FAIL: $*"
    [ -f "$work/out" ] && { echo "--- output ---"; tail -n 30 "$work/out"; }
    exit 1
}

# 1. The tests asked for without GoogleTest: the configure fails, says what is missing, and
#    takes its cache with it; no stamp says it succeeded.
dir=$work/one
tools/configure.sh "$dir" -DBUILD_TESTING=ON "${without[@]}" >"$work/out" 2>&1 &&
    fail "the tests were configured without GoogleTest"
grep -q "The tests need GoogleTest: install libgtest-dev" "$work/out" ||
    fail "the failed configure does not say that GoogleTest is missing"
[ ! -e "$dir/CMakeCache.txt" ] || fail "the failed configure left its cache"
[ ! -e "$dir/kavren-configure.stamp" ] || fail "the failed configure left a stamp"

# 2. The same directory for the program alone: it configures, with no test or benchmark in
#    it; the same options again configure nothing; other options configure again.
tools/configure.sh "$dir" -DBUILD_TESTING=OFF "${without[@]}" >"$work/out" 2>&1 ||
    fail "the program alone did not configure without GoogleTest and Google Benchmark"
[ -f "$dir/kavren-configure.stamp" ] || fail "a configure that succeeded wrote no stamp"
cmake --build "$dir" --target help >"$work/targets" 2>&1 || fail "no target list"
grep -q '^\.\.\. kavren$' "$work/targets" || fail "the program is not a target"
if grep -E '^\.\.\. (test_|kavren_test_|kavren_bench|kavren_graphics_picture)' "$work/targets"; then
    fail "the program alone has test or benchmark targets"
fi
tools/configure.sh "$dir" -DBUILD_TESTING=OFF "${without[@]}" >"$work/out" 2>&1 ||
    fail "the second configure with the same options failed"
[ ! -s "$work/out" ] || fail "the same options configured again"
tools/configure.sh "$dir" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    >"$work/out" 2>&1 ||
    fail "the configure with other options failed"
grep -q "Generating done" "$work/out" || fail "other options did not configure again"

# 3. The fresh machine as it was: a configure without GoogleTest failed and left its cache.
#    `make build` must configure again and build the program.
dir=$work/two
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON "${without[@]}" \
    >"$work/out" 2>&1 &&
    fail "cmake configured the tests without GoogleTest"
[ -f "$dir/CMakeCache.txt" ] || fail "the failed cmake left no cache (nothing is tested)"
make --no-print-directory build BUILD="$dir" JOBS=2 >"$work/out" 2>&1 ||
    fail "make build after a failed configure"
version=$("$dir/kavren" --version 2>&1 | head -n 1)
[[ "$version" == "kavren "* ]] ||
    fail "the program built after a failed configure printed '$version'"
echo "PASS"
