#!/usr/bin/env bash
# Configures a CMake build directory: configure.sh [--keep] DIR [CMAKE_OPTION...], with CC and
# CXX taken from the environment as CMake takes them. It configures only when DIR holds no
# configure that succeeded with the same options and compilers. The stamp that says so is
# written only after a configure succeeds, and a configure that fails takes its cache with it,
# so the next make configures again from the start instead of building a half-made tree.
# With --keep, a configure that succeeded in DIR is kept whatever its options: `make run` and
# `make install` build the program in a tree that `make test` configured with the tests as
# well, or that was configured by plain cmake (an IDE, `cmake -B build -DBUILD_TESTING=ON`:
# no stamp, but a cache and the build system it generated), and leave that tree as it is.
set -euo pipefail
keep=no
if [ "${1:-}" = --keep ]; then
    keep=yes
    shift
fi
dir=$1
shift
stamp=$dir/kavren-configure.stamp
wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")

if [ -f "$stamp" ] && [ -f "$dir/CMakeCache.txt" ]; then
    [ "$keep" = yes ] && exit 0
    [ "$(cat "$stamp")" = "$wanted" ] && exit 0
fi
# A configure that failed leaves a cache but generates no build system.
if [ "$keep" = yes ] && [ -f "$dir/CMakeCache.txt" ] &&
    { [ -f "$dir/Makefile" ] || [ -f "$dir/build.ninja" ]; }; then
    exit 0
fi
rm -f "$stamp"
if ! cmake -S . -B "$dir" "$@"; then
    rm -f "$dir/CMakeCache.txt"
    echo "configuring $dir failed; the next make configures it again" >&2
    exit 1
fi
printf '%s\n' "$wanted" >"$stamp"
