#!/usr/bin/env bash
# `make install` with DESTDIR, as a packager runs it: the program and its manual page, and
# nothing else, under the default prefix and under one given with PREFIX; `man kavren`
# finds the page there. It builds in a directory of its own: the tree the tests run in
# (BUILD_DIR) is never configured again or built in, whatever configured it; and a tree
# configured by plain cmake with the tests (as IDEs and most developers configure) keeps them
# through the configure step that `make install`, `make run` and `make build` start with.
# Usage: install.test.sh SOURCE_DIR BUILD_DIR VERSION
set -u
source_dir=$1
build_dir=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset MAKEFLAGS MFLAGS MAKELEVEL  # not a part of the make that may have started the tests

fail() {
    echo "FAIL: $*"
    [ -s "$work/log" ] && tail -20 "$work/log"
    exit 1
}

# What a build tree is configured as: its cache and its stamp, byte for byte.
configuration() {
    cat "$1/CMakeCache.txt" "$1/kavren-configure.stamp" 2> /dev/null | md5sum
}
tree_before=$(configuration "$build_dir")

for case in "default:/usr/local" "given:/opt/kavren"; do
    name=${case%%:*} prefix=${case#*:}
    destination="$work/$name"
    arguments=(BUILD="$work/build" DESTDIR="$destination" JOBS=2)
    [ "$name" = given ] && arguments+=(PREFIX="$prefix")
    make --no-print-directory -C "$source_dir" install "${arguments[@]}" > "$work/log" 2>&1 ||
        fail "$name prefix: make install failed"

    bin="$destination$prefix/bin/kavren"
    page="$destination$prefix/share/man/man1/kavren.1"
    [ -x "$bin" ] || fail "$name prefix: no program at $bin"
    [ "$("$bin" --version < /dev/null | head -1)" = "kavren $version" ] || fail "$name prefix: the installed program"
    cmp -s "$page" "$source_dir/doc/kavren.1" || fail "$name prefix: no manual page at $page"
    if command -v man > /dev/null; then
        found=$(MANPATH="$destination$prefix/share/man" man -w kavren 2> /dev/null)
        [ "$found" = "$page" ] || fail "$name prefix: man kavren finds '$found'"
    fi
    installed=$(cd "$destination" && find . -type f | sort | tr '\n' ' ')
    [ "$installed" = ".$prefix/bin/kavren .$prefix/share/man/man1/kavren.1 " ] ||
        fail "$name prefix: installed $installed"
done
[ "$(configuration "$build_dir")" = "$tree_before" ] ||
    fail "the tree under test ($build_dir) was configured again"

# A tree configured by plain cmake with the tests, with no stamp of tools/configure.sh: the
# configure step of `make install` (and of `make run` and `make build`) leaves it as it is,
# its tests included, so that `cmake --build` goes on building them.
plain="$work/plain"
(cd "$source_dir" && cmake -S . -B "$plain" -DBUILD_TESTING=ON) > "$work/log" 2>&1 ||
    fail "plain cmake did not configure a tree with the tests"
plain_before=$(configuration "$plain")
(cd "$source_dir" && tools/configure.sh --keep "$plain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF) > "$work/log" 2>&1 || fail "the configure step of make install failed"
[ "$(configuration "$plain")" = "$plain_before" ] ||
    fail "the configure step of make install configured a plain cmake tree again"
grep -qx "BUILD_TESTING:BOOL=ON" "$plain/CMakeCache.txt" ||
    fail "a plain cmake tree lost its tests: $(grep BUILD_TESTING "$plain/CMakeCache.txt")"
echo "PASS"
