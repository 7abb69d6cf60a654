#!/usr/bin/env bash
# The checks CI runs besides the tests: lint.sh BUILD_DIR [JOBS].
# 1. Every C++ file of the tree is formatted as .clang-format says (clang-format --dry-run
#    --Werror): `clang-format -i FILE` puts a file right.
# 2. Every source of src/ passes the checks of .clang-tidy, with the compile commands of
#    BUILD_DIR (a configured build directory; nothing needs to be built).
# Exits non-zero, with the findings, when either check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: lint.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}

for tool in clang-format clang-tidy run-clang-tidy; do
    if ! command -v "$tool" >/dev/null; then
        echo "lint: $tool is missing (tools/install_deps.sh test installs it)" >&2
        exit 1
    fi
done
if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing: configure $build first" >&2
    exit 1
fi

# The tracked files and the new ones not ignored, as they are in the working tree.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while read -r file; do [ -f "$file" ] && echo "$file"; done)
status=0
echo "lint: clang-format on ${#files[@]} files"
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "lint: the files above are not formatted: clang-format -i FILE" >&2
    status=1
fi

echo "lint: clang-tidy on src/ with $jobs jobs"
# Only the sources of src/ (the compile commands also hold the tests when they are built).
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/src/" >"$build/clang-tidy.log" 2>&1; then
    grep -E '(warning|error):' -A3 "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2
    echo "lint: clang-tidy found the above (all of it in $build/clang-tidy.log)" >&2
    status=1
fi
[ "$status" = 0 ] && echo "lint: clean"
exit "$status"
