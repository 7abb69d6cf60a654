#!/usr/bin/env bash
# `make deb` in a copy of the source tree, once, without the package's own run of the tests:
# what it leaves (dist/ only, nothing beside the tree), the package's files and fields, the
# hardening of the program, lintian, and the packaged program itself, run from the package
# unpacked in a temporary directory. Skipped where the packages that `make deb` needs are
# missing.
source "$(dirname "$0")/lib.sh"

missing=$("$source_dir/tools/install_deps.sh" --missing deb)
if [ -n "$missing" ]; then
    echo "SKIP: building the Debian package needs $missing (tools/install_deps.sh deb installs them)"
    exit 77
fi
arch=$(dpkg --print-architecture)

# The copy, as a clone holds it: no build trees, no earlier packages.
tree=$work/parent/kavren
mkdir -p "$tree"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist \
    --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
(cd "$tree" && find . | sort) >"$work/before"

DEB_BUILD_OPTIONS=nocheck make --no-print-directory -C "$tree" deb JOBS=4 >"$work/log" 2>&1 ||
    fail "make deb failed"

# 1. Nothing is left but dist/, in the tree or beside it.
(cd "$tree" && find . -path ./dist -prune -o -print | sort) >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "make deb left files in the tree: $(head -5 "$work/left")"
[ "$(ls -A "$work/parent")" = kavren ] || fail "make deb wrote beside the tree: $(ls -A "$work/parent")"
expected="kavren-dbgsym_${version}_$arch.deb kavren_${version}_$arch.buildinfo kavren_${version}_$arch.changes kavren_${version}_$arch.deb"
[ "$(cd "$tree/dist" && echo *)" = "$expected" ] ||
    fail "dist/ holds $(cd "$tree/dist" && echo *), not $expected (is debian/changelog at $version?)"
deb=$tree/dist/kavren_${version}_$arch.deb

# 2. The files, their modes and owners.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' >"$work/contents"
cat >"$work/expected" <<EOF
-rwxr-xr-x root/root ./usr/bin/kavren
-rw-r--r-- root/root ./usr/share/doc/kavren/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/kavren/copyright
EOF
for example in "$source_dir"/doc/examples/*; do
    echo "-rw-r--r-- root/root ./usr/share/doc/kavren/examples/$(basename "$example")" >>"$work/expected"
done
echo "-rw-r--r-- root/root ./usr/share/man/man1/kavren.1.gz" >>"$work/expected"
diff "$work/expected" "$work/contents" >"$work/difference" ||
    fail "the package's files are not as expected: $(cat "$work/difference")"

# 3. The fields: the package is of this version, and depends on the package of every
#    library the program links and of every library it loads at run time.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/bin/kavren
readelf -dW "$program" >"$work/dynamic"
libraries=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' "$work/dynamic")
[ -n "$libraries" ] || fail "the program links no library"
# The package that holds a library, under any of its names (with /usr merged into /, a
# package may list it under /lib or /usr/lib, by its link or by its file).
owner_of() {
    local name
    for name in "$1" "$(realpath "$1")"; do
        for name in "$name" "${name#/usr}" "/usr${name#/usr}"; do
            dpkg -S "$name" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
        done
    done
    return 1
}
in_depends() {
    [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]
}
# Where the dynamic loader finds each library (ldd, which a user may run: ldconfig is not on
# a user's PATH).
ldd "$program" >"$work/libraries" 2>&1 || fail "ldd cannot read the program: $(cat "$work/libraries")"
for library in $libraries; do
    path=$(awk -v name="$library" '$1 == name && $2 == "=>" { print $3; exit }' "$work/libraries")
    [ -n "$path" ] && [ "$path" != "not" ] || fail "the dynamic loader does not find $library"
    owner=$(owner_of "$path") || fail "no package holds $path"
    in_depends "$owner" || fail "Depends ($depends) lacks $owner, which holds $library"
done
# The terminal library is loaded only when the terminal is taken (dpkg-shlibdeps cannot see
# it): every library mapped into the packaged program while it shows its title screen on a
# terminal (tmux) must be of a package in Depends as well.
command -v tmux >/dev/null || fail "tmux is missing: the libraries loaded on a terminal are read there"
socket=kavren-deb-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/terminal"
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "cd '$work/terminal' && TERM=xterm-256color LANG=C.UTF-8 exec '$program'"
for _ in $(seq 1 600); do
    tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q "Name of data file" && break
    sleep 0.05
done
tmux -L "$socket" capture-pane -p | grep -q "Name of data file" ||
    fail "the packaged program shows no title screen on a terminal"
pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
awk '$6 ~ /\.so(\.|$)/ { print $6 }' "/proc/$pid/maps" | sort -u >"$work/loaded"
tmux -L "$socket" kill-server
grep -q '/libncursesw\.so' "$work/loaded" ||
    fail "the packaged program on a terminal has not loaded the terminal library: $(cat "$work/loaded")"
while IFS= read -r path; do
    owner=$(owner_of "$path") || fail "no package holds $path, which the program loaded"
    in_depends "$owner" || fail "Depends ($depends) lacks $owner, which holds $path (loaded at run time)"
done <"$work/loaded"

# 4. Hardening: position-independent, all relocations read-only after start, the stack
#    protector and the checked forms of the C library's functions.
readelf -hW "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
grep -q 'FLAGS_1.*PIE' "$work/dynamic" || fail "the program is not marked PIE"
grep -q 'BIND_NOW' "$work/dynamic" || fail "the program is not linked with -z now"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
readelf --dyn-syms -W "$program" >"$work/symbols"
grep -q '__stack_chk_fail' "$work/symbols" || fail "the program has no stack protector"
grep -qE '__[a-z]+_chk@' "$work/symbols" || fail "the program calls no checked function (_FORTIFY_SOURCE)"

# 5. The packaged program: its version, its manual page, and the example computed as the
#    program of the build tree computes it (the package's compiler flags change nothing).
[ "$("$program" --version </dev/null | head -1)" = "kavren $version" ] ||
    fail "the packaged program says $("$program" --version </dev/null | head -1)"
if command -v man >/dev/null; then
    LANG=C.UTF-8 MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/kavren.1.gz" >"$work/page" 2>"$work/page-errors" ||
        fail "man -l cannot read the packaged manual page"
    [ ! -s "$work/page-errors" ] || fail "man -l says: $(head -3 "$work/page-errors")"
    grep -q "kavren $version" "$work/page" || fail "the packaged manual page is not of version $version"
fi
for which in packaged built; do
    mkdir "$work/$which"
    cp "$unpacked/usr/share/doc/kavren/examples/ROAD.DAT" "$work/$which/"
done
(cd "$work/packaged" && "$program" --compute ROAD.DAT) >"$work/log" 2>&1 ||
    fail "the packaged program cannot compute the packaged example"
(cd "$work/built" && "$build_dir/kavren" --compute ROAD.DAT) >"$work/log" 2>&1 ||
    fail "the built program cannot compute the packaged example"
cmp -s "$work/packaged/ROAD.AGG" "$work/built/ROAD.AGG" ||
    fail "the packaged program computes the example otherwise than the built one"

# 6. lintian finds no error and no warning, and every other tag it reports is named, with
#    the reason, in the README.
if command -v lintian >/dev/null; then
    lintian --pedantic --display-info "$tree/dist/kavren_${version}_$arch.changes" >"$work/lintian" 2>/dev/null
    if grep -E '^[EW]: ' "$work/lintian"; then
        fail "lintian reports errors or warnings"
    fi
    for tag in $(sed -n 's/^[A-Z]: [^:]*: \([a-z0-9-]*\).*/\1/p' "$work/lintian" | sort -u); do
        grep -qF -- "$tag" "$source_dir/README.md" || fail "the README does not name lintian's $tag"
    done
    echo "lintian: $(wc -l <"$work/lintian") tags, none an error or a warning"
else
    echo "lintian is not installed: the package was not linted"
fi
echo "PASS"
