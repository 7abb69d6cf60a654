# What the packaging tests share, sourced with the test's arguments (the source tree, the
# build tree, the project's version): a temporary directory of their own, removed at the
# end, and fail, which shows the end of $work/log.
set -u
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Not a part of the make that may have started the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL

fail() {
    echo "FAIL: $*"
    [ -s "$work/log" ] && tail -30 "$work/log"
    exit 1
}
