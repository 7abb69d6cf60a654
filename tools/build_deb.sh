#!/usr/bin/env bash
# Builds the Debian package: build_deb.sh DIST [JOBS]. dpkg-buildpackage writes its results
# beside the tree it builds and leaves its work in that tree, so it builds a copy of this
# one (without .git, the build trees and DIST) in a new temporary directory; nothing is
# written outside it but DIST, where the .deb, its debug symbols, the .buildinfo and the
# .changes replace those of an earlier build. JOBS (all cores by default) becomes the
# parallel= of DEB_BUILD_OPTIONS; other DEB_BUILD_OPTIONS (nocheck: no tests) are kept.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath -m "$1")
jobs=${2:-$(nproc)}
# The make that may have started this one hands down its own flags; the build has its own.
unset MAKEFLAGS MFLAGS MAKELEVEL

work=$(mktemp -d "${TMPDIR:-/tmp}/kavren-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

excluded=(--exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./obj-*'
    --exclude=./dist)
case "$dist" in
"$source_dir"/*) excluded+=("--exclude=./${dist#"$source_dir"/}") ;;
esac
mkdir "$work/kavren"
tar -C "$source_dir" "${excluded[@]}" -cf - . | tar -C "$work/kavren" -xf -

(cd "$work/kavren" && dpkg-buildpackage -us -uc -b -j"$jobs")

shopt -s nullglob
built=("$work"/*.deb "$work"/*.buildinfo "$work"/*.changes)
[ ${#built[@]} -gt 0 ] || {
    echo "build_deb.sh: dpkg-buildpackage left no package" >&2
    exit 1
}
mkdir -p "$dist"
rm -f "$dist"/kavren_* "$dist"/kavren-dbgsym_*
mv "${built[@]}" "$dist"/
echo "built in $dist:"
for file in "${built[@]}"; do
    echo "    $(basename "$file")"
done
