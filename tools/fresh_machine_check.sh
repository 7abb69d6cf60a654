#!/usr/bin/env bash
# Follows the README's two commands as a new user would, on a freshly made minimal Debian 12:
# a root made by mmdebstrap, a user with sudo in it, the project's committed HEAD cloned into
# that user's home, and there, in this order:
#   1. `make run </dev/null`: it must build and end with the program's own refusal of a
#      missing terminal (exit code 1), not with a build error;
#   2. `make test`: it must pass;
#   3. `make run </dev/null` again, as in 1;
#   4. the README's install without root, `make install PREFIX=$HOME/.local` with
#      ~/.local/bin put on the PATH: `kavren` and `man -w kavren` must find what it installed;
#   5. `make deb`, which must leave the package in dist/;
#   6. `DEB_BUILD_OPTIONS=nocheck make deb` again: the package must be the same bytes;
#   7. lintian --pedantic on it (lintian installed with sudo): no error, no warning;
#   8. `sudo apt-get install ./dist/kavren_*.deb`;
#   9. in a new directory, the installed `kavren --version` (of the package's version),
#      `man -w kavren`, and `kavren --compute` on the example the package installs, then the
#      tour's import of the example sheet and its computation.
# Each step's outcome is printed; the first that falls short ends the check with exit code 1.
# Runs as root (it installs mmdebstrap when missing). It downloads a whole system, so it is no
# part of `make test`; run it after any change to the build, the packages or the README's
# commands. Uncommitted changes are not in the clone.
# Environment: FUZZ_SECONDS and JOBS are passed on to make (their defaults are make's);
# MIRROR and SECURITY_MIRROR name the Debian archives (deb.debian.org by default);
# CHECK_USER names the user the steps run as: by default a new user allowed to use sudo, as
# after an installation; CHECK_USER=root runs them as root, as .ci/run does (the tests that
# mount a small file system run only then). KEEP_ROOT=1 leaves the root in place for a look
# afterwards. Each step's whole output is kept in LOG_DIR (a new directory under /tmp by
# default).
set -uo pipefail

MIRROR=${MIRROR:-http://deb.debian.org/debian}
SECURITY_MIRROR=${SECURITY_MIRROR:-http://deb.debian.org/debian-security}
REFUSAL='kavren: standard input and output must be a terminal'
USER_NAME=${CHECK_USER:-newuser}

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh_machine_check.sh makes and enters a chroot: run it as root" >&2
    exit 2
fi
repo=$(git -C "$(dirname "$(realpath "$0")")" rev-parse --show-toplevel) || exit 2
commit=$(git -C "$repo" rev-parse HEAD) || exit 2
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes in $repo are not checked; the clone is of $commit"
fi

LOG_DIR=${LOG_DIR:-$(mktemp -d /tmp/kavren-fresh-logs.XXXXXX)}
mkdir -p "$LOG_DIR"
if ! command -v mmdebstrap >/dev/null; then
    echo "== installing mmdebstrap"
    log=$LOG_DIR/mmdebstrap-install.log
    if ! { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap; } >"$log" 2>&1; then
        tail -n 20 "$log"
        echo "could not install mmdebstrap" >&2
        exit 2
    fi
fi

work=$(mktemp -d /var/tmp/kavren-fresh.XXXXXX)
root=$work/root
mounted=()

# Ends what the steps left running in the root (a tmux server, a virtual display), takes the
# mounts away, last first, and removes the root unless KEEP_ROOT=1. The root is removed only
# when nothing is mounted in it any more, and never across a file system's edge.
cleanup() {
    local pid i left=no
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "$pid" 2>/dev/null
        fi
    done
    sleep 1
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null ||
            { echo "could not unmount ${mounted[$i]}" >&2; left=yes; }
    done
    # The fifth field of a mount is where it is mounted.
    awk -v r="$root" '$5 == r || index($5, r "/") == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo && left=yes
    if [ "${KEEP_ROOT:-0}" = 1 ] || [ "$left" = yes ]; then
        echo "the root is left in $root"
    else
        rm -rf --one-file-system "$work"
    fi
    echo "logs: $LOG_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

elapsed() {
    printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

# Prints a step's outcome; ends the check when it fell short.
outcome() {
    local name=$1 ok=$2 started=$3 why=$4
    if [ "$ok" = yes ]; then
        echo "== PASS $name ($(elapsed $((SECONDS - started)))): $why"
    else
        echo "== FAIL $name ($(elapsed $((SECONDS - started)))): $why"
        exit 1
    fi
}

echo "== making a minimal Debian 12 root in $root"
started=$SECONDS
mmdebstrap --variant=apt --include=git,make,ca-certificates,sudo bookworm "$root" \
    "deb $MIRROR bookworm main" "deb $MIRROR bookworm-updates main" \
    "deb $SECURITY_MIRROR bookworm-security main" >"$LOG_DIR/mmdebstrap.log" 2>&1
rc=$?
[ $rc -eq 0 ] || tail -n 20 "$LOG_DIR/mmdebstrap.log"
outcome "mmdebstrap" "$([ $rc -eq 0 ] && echo yes)" $started "exit code $rc"

# The root on itself first, so that / is a mount point inside as on a machine (the tests
# that mount a small file system of their own make / private first).
mount --bind "$root" "$root" || outcome "mounting the root on itself" no $SECONDS "mount failed"
mounted+=("$root")
for dir in proc sys dev dev/pts; do
    mount --bind "/$dir" "$root/$dir" || outcome "mounting /$dir" no $SECONDS "mount failed"
    mounted+=("$root/$dir")
done
# The network, as the machine it runs on sees it (apt-get inside the root needs names).
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

if [ "$USER_NAME" = root ]; then
    home=/root
else
    # A user as an installer makes one, allowed to use sudo for the packages.
    chroot "$root" useradd --create-home --shell /bin/bash "$USER_NAME" || exit 2
    echo "$USER_NAME ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$USER_NAME"
    chmod 0440 "$root/etc/sudoers.d/$USER_NAME"
    home=/home/$USER_NAME
fi
clone=$root$home/kavren
git clone -q "$repo" "$clone" && git -C "$clone" checkout -q "$commit" || exit 2
chroot "$root" chown -R "$USER_NAME:$USER_NAME" "$home/kavren" || exit 2
echo "== $commit cloned into $home/kavren; the steps run as $USER_NAME"

# Runs a command in the clone as the user, with the environment a login there would give,
# plus FUZZ_SECONDS and JOBS when they are set here.
as_user() {
    local pass=()
    [ -n "${FUZZ_SECONDS:-}" ] && pass+=("FUZZ_SECONDS=$FUZZ_SECONDS")
    [ -n "${JOBS:-}" ] && pass+=("JOBS=$JOBS")
    chroot "$root" runuser -u "$USER_NAME" -- env -i HOME="$home" USER="$USER_NAME" \
        LOGNAME="$USER_NAME" SHELL=/bin/bash TERM="${TERM:-xterm-256color}" \
        PATH=/usr/local/bin:/usr/bin:/bin "${pass[@]}" bash -c "cd ~/kavren && $1"
}

# Runs a command as the user with its output in a log, shown as it comes; its exit code goes
# to $rc. The command runs in the background so that a signal to this script ends the check
# (and cleans up) at once instead of after the step.
logged() {
    local log=$1 command=$2 pid
    : >"$log"
    as_user "$command" >"$log" 2>&1 &
    pid=$!
    tail -n +1 -f --pid="$pid" "$log" &
    wait "$pid"
    rc=$?
    wait
}

# `make run` without a terminal: the build must succeed and the program must refuse to start,
# with its own message and exit code 1 (make then reports "Error 1" for the run target).
check_run() {
    local name=$1 log=$LOG_DIR/$2 started=$SECONDS last
    echo "== $name"
    logged "$log" 'make run </dev/null'
    last=$(tail -n 2 "$log")
    # make says "Error 1" when the program it ran exited with 1.
    if [ "$(head -n 1 <<<"$last")" = "$REFUSAL" ] &&
        [[ "$(tail -n 1 <<<"$last")" =~ ^make:\ \*\*\*\ \[Makefile:[0-9]+:\ run\]\ Error\ 1$ ]]; then
        outcome "$name" yes $started \
            "built, then the program's refusal of a missing terminal, exit code 1"
    else
        outcome "$name" no $started "did not end with the program's refusal; the last lines: $last"
    fi
}

check_run "make run </dev/null (first command on the fresh machine)" 1-make-run.log

echo "== make test"
started=$SECONDS
logged "$LOG_DIR/2-make-test.log" 'make test'
outcome "make test" "$([ "$rc" -eq 0 ] && echo yes)" $started "exit code $rc"

check_run "make run </dev/null (after make test)" 3-make-run-again.log

# Runs a step: step NAME LOG COMMAND SAID [CHECK]. It passes when the command, run as the
# user, succeeds and the check (a command given the log) finds what it must; SAID is what
# the outcome then says. When it falls short, the log's last lines are shown.
step() {
    local name=$1 log=$LOG_DIR/$2 command=$3 said=$4 check=${5:-true} started=$SECONDS
    echo "== $name"
    logged "$log" "$command"
    if [ "$rc" -eq 0 ] && $check "$log"; then
        outcome "$name" yes $started "$said"
    else
        tail -n 15 "$log" | sed 's/^/    /'
        outcome "$name" no $started "exit code $rc, or not what it must be (the log: $log)"
    fi
}

# 4. The README's install without root.
local_install_found() {
    grep -qx "$home/.local/bin/kavren" "$1" && grep -qx "$home/.local/share/man/man1/kavren.1" "$1"
}
step "make install PREFIX=\$HOME/.local, with ~/.local/bin on the PATH" 4-make-install-local.log \
    'make install PREFIX=$HOME/.local && export PATH="$HOME/.local/bin:$PATH" &&
    command -v kavren && man -w kavren && kavren --version' \
    "kavren and its manual page are found there" local_install_found

# 5. and 6. The package, twice; the first also keeps a copy of it.
one_package() { [ "$(ls "$clone"/dist/kavren_*.deb 2>/dev/null | wc -l)" -eq 1 ]; }
step "make deb" 5-make-deb.log \
    'make deb && mkdir -p ~/first-deb && cp dist/kavren_*.deb ~/first-deb/' \
    "dist/ holds the package" one_package
deb=$(ls "$clone"/dist/kavren_*.deb)
version=$(dpkg-deb -f "$deb" Version)
step "DEB_BUILD_OPTIONS=nocheck make deb again" 6-make-deb-again.log \
    'DEB_BUILD_OPTIONS=nocheck make deb && cmp ~/first-deb/kavren_*.deb dist/kavren_*.deb' \
    "$(basename "$deb") again, the same bytes"

# 7. lintian.
no_error_or_warning() { grep -q '^lintian exit code 0$' "$1" && ! grep -qE '^[EW]: ' "$1"; }
step "lintian --pedantic" 7-lintian.log \
    'sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lintian >/dev/null &&
    lintian --pedantic --display-info dist/kavren_*.changes; echo "lintian exit code $?"' \
    "no error, no warning" no_error_or_warning

# 8. and 9. The package installed, and the program it installs.
step "sudo apt-get install ./dist/kavren_*.deb" 8-apt-get-install.log \
    'sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ./dist/kavren_*.deb' \
    "kavren $version installed"
installed_found() {
    grep -qx /usr/bin/kavren "$1" && grep -qx "kavren $version" "$1" &&
        grep -qx /usr/share/man/man1/kavren.1.gz "$1"
}
examples=/usr/share/doc/kavren/examples
step "the installed program" 9-installed.log \
    "cd \"\$(mktemp -d)\" && command -v kavren && kavren --version && man -w kavren &&
    cp $examples/ROAD.DAT $examples/sheet.csv . && kavren --compute ROAD.DAT && ls ROAD.KVL ROAD.AGG &&
    kavren --import sheet.csv TOUR.DAT && kavren --compute TOUR.DAT && ls TOUR.KVL TOUR.AGG" \
    "/usr/bin/kavren $version, its manual page, the example computed, the tour's sheet imported" \
    installed_found
echo "== the fresh machine check passed ($(elapsed $SECONDS) in all)"
