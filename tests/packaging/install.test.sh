#!/usr/bin/env bash
# `make install` with DESTDIR, as a packager runs it: the program and its manual page, and
# nothing else, under the default prefix and under one given with PREFIX; `man kavren`
# finds the page there. Then which targets of the Makefile may install Debian packages.
source "$(dirname "$0")/lib.sh"

for case in "default:/usr/local" "given:/opt/kavren"; do
    name=${case%%:*} prefix=${case#*:}
    destination="$work/$name"
    arguments=(BUILD="$build_dir" DESTDIR="$destination" JOBS=2)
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
# Only run, test and deb install packages: build and install only name what is missing, so
# that they need no network. The Makefile runs here with a tools/install_deps.sh that writes
# down how it was called and, unless asked only to check, fails as on a machine where the
# packages cannot be installed.
makefile_dir=$work/makefile
mkdir -p "$makefile_dir/tools"
cp "$source_dir/Makefile" "$makefile_dir/"
cp "$source_dir/tools/configure.sh" "$makefile_dir/tools/"
cat >"$makefile_dir/tools/install_deps.sh" <<EOF
#!/bin/bash
echo "\$*" >>"$work/calls"
[ "\$1" = --check ]
EOF
chmod +x "$makefile_dir/tools/install_deps.sh"
for case in "install:--check build" "build:--check build" "run:build" "test:test" "deb:deb"; do
    target=${case%%:*} expected=${case#*:}
    : >"$work/calls"
    make --no-print-directory -C "$makefile_dir" "$target" BUILD="$build_dir" \
        DESTDIR="$work/makefile-destination" JOBS=2 >"$work/log" 2>&1
    [ "$(cat "$work/calls")" = "$expected" ] ||
        fail "make $target calls install_deps.sh as '$(cat "$work/calls")', not '$expected'"
done
echo "PASS"
