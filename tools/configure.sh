#!/usr/bin/env bash
# Configures a CMake build directory: configure.sh DIR [CMAKE_OPTION...], with CC and
# CXX taken from the environment as CMake takes them. It configures only when DIR holds no
# configure that succeeded with the same options and compilers. The stamp that says so is
# written only after a configure succeeds, and a configure that fails takes its cache with it,
# so the next make configures again from the start instead of building a half-made tree.
# Configuring again with other options is quick and builds nothing anew that they leave as it
# was: `make run` and `make test` share one tree, the tests off and on.
set -euo pipefail
dir=$1
shift
stamp=$dir/kavren-configure.stamp
wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")

if [ -f "$stamp" ] && [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi
rm -f "$stamp"
if ! cmake -S . -B "$dir" "$@"; then
    rm -f "$dir/CMakeCache.txt"
    echo "configuring $dir failed; the next make configures it again" >&2
    exit 1
fi
printf '%s\n' "$wanted" >"$stamp"
