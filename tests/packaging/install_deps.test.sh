#!/usr/bin/env bash
# tools/install_deps.sh on a machine that lacks cmake, g++ and make (a PATH without them),
# with stand-ins for id, sudo and apt-get that only say what they were asked: the hint it
# prints, and what it runs, as root, as a user with sudo (with and without a password) and
# as a user without sudo; --check and --missing never run anything.
source "$(dirname "$0")/lib.sh"
script=$source_dir/tools/install_deps.sh
missing="cmake g++ make"

fail() {
    echo "FAIL: $*"
    for f in "$work"/out "$work"/err "$work"/calls; do
        [ -s "$f" ] && { echo "--- $(basename "$f") ---"; cat "$f"; }
    done
    exit 1
}

# A directory of stand-ins. id -u says FAKE_UID; sudo -n true succeeds when SUDO_NOPASS is
# yes; every call of sudo and apt-get is written to $work/calls, and sudo runs what it is
# given.
bin=$work/bin
mkdir "$bin"
cat >"$bin/id" <<'EOF'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
EOF
cat >"$bin/sudo" <<EOF
#!/bin/bash
echo "sudo \$*" >>"$work/calls"
[ "\$*" = "-n true" ] && { [ "\$SUDO_NOPASS" = yes ]; exit; }
exec "\$@"
EOF
cat >"$bin/apt-get" <<EOF
#!/bin/bash
echo "apt-get \$*" >>"$work/calls"
EOF
chmod +x "$bin"/*
nosudo=$work/nosudo
mkdir "$nosudo"
cp "$bin/id" "$bin/apt-get" "$nosudo/"

# run PATH_DIR UID SUDO_NOPASS ARGUMENT...: the script's exit code in $rc.
run() {
    local path=$1 uid=$2 nopass=$3
    shift 3
    : >"$work/calls"
    env -i PATH="$path" FAKE_UID="$uid" SUDO_NOPASS="$nopass" /bin/bash "$script" "$@" \
        >"$work/out" 2>"$work/err"
    rc=$?
}
hint() {
    printf '%s\n' "KAVREN needs these Debian packages: $missing" "$2" "    $1apt-get update" \
        "    $1apt-get install $missing"
}
expect() {
    local name=$1 code=$2 out=$3 err=$4 calls=$5
    [ "$rc" = "$code" ] || fail "$name: exit code $rc, not $code"
    [ "$(cat "$work/out")" = "$out" ] || fail "$name: standard output is not as expected"
    [ "$(cat "$work/err")" = "$err" ] || fail "$name: standard error is not the hint expected: $err"
    [ "$(cat "$work/calls")" = "$calls" ] || fail "$name: it ran what it should not, or not what it should"
}

with_sudo="install them with:"
as_root="install them as root with:"

# Naming only: nothing is run, whoever asks.
run "$bin" 0 yes --check build
expect "--check as root" 1 "" "$(hint "" "$with_sudo")" ""
run "$bin" 1000 yes --check build
expect "--check as a user with sudo" 1 "" "$(hint "sudo " "$with_sudo")" ""
run "$nosudo" 1000 no --check build
expect "--check as a user without sudo" 1 "" "$(hint "" "$as_root")" ""
run "$bin" 1000 yes --missing build
expect "--missing" 0 "$missing" "" ""

# Installing: the package lists first, then the packages; or the hint where it cannot.
run "$bin" 0 no build
expect "as root" 0 "" "" "$(printf '%s\n' "apt-get update -qq" "apt-get install -y -qq $missing")"
run "$bin" 1000 yes build
expect "as a user with sudo without a password" 0 "" "" "$(printf '%s\n' "sudo -n true" \
    "sudo apt-get update -qq" "apt-get update -qq" "sudo apt-get install -y -qq $missing" \
    "apt-get install -y -qq $missing")"
run "$bin" 1000 no build
expect "as a user whose sudo asks a password" 1 "" "$(hint "sudo " "$with_sudo")" "sudo -n true"
run "$nosudo" 1000 no build
expect "as a user without sudo" 1 "" "$(hint "" "$as_root")" ""

# A purpose it does not know is refused, not taken for another.
run "$bin" 0 yes --check bulid
[ "$rc" = 2 ] || fail "an unknown purpose: exit code $rc, not 2"
grep -q "unknown purpose 'bulid'" "$work/err" || fail "an unknown purpose is not named"
[ ! -s "$work/calls" ] || fail "an unknown purpose ran something"
echo "PASS"
