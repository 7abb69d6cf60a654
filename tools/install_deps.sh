#!/usr/bin/env bash
# Installs the Debian packages a fresh machine may lack for one purpose:
#   build         building and running KAVREN;
#   deb           that, and building the Debian package (`make deb`);
#   test-release  that, and the test suite that ctest runs;
#   test          that, and clang for the fuzz targets and the lint (`make test`, `make lint`),
#                 and where they can be had, what the tests in real terminals and the package's
#                 test use.
# Nothing is done when everything is there. As root, or with sudo that asks no password, the
# package lists are brought up to date and the missing packages installed; otherwise they
# are named with the commands that install them, and the script fails.
#   install_deps.sh --check WHAT    installs nothing and needs no network: it names what is
#                                   missing, with those commands, and fails then;
#   install_deps.sh --missing WHAT  prints the missing packages on one line (empty when none)
#                                   and nothing else.
set -euo pipefail
mode=install
case "${1:-}" in
--check | --missing)
    mode=${1#--}
    shift
    ;;
esac
what=${1:-test}
case "$what" in
build | deb | test-release | test) ;;
*)
    echo "install_deps.sh: unknown purpose '$what' (build, deb, test-release or test)" >&2
    exit 2
    ;;
esac

# clang's libFuzzer runtime is packaged apart from clang (libclang-rt-N-dev for clang N).
fuzzer_links() {
    local probe status
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null
    status=$?
    rm -rf "$probe"
    return $status
}
fuzzer_runtime() {
    echo "libclang-rt-$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)-dev"
}
installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# What the program's build needs.
build_needs() {
    command -v cmake >/dev/null || echo cmake
    command -v g++ >/dev/null || echo g++
    command -v make >/dev/null || echo make
    [ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/curses.h ] || echo libncurses-dev
    [ -f /usr/include/zlib.h ] || echo zlib1g-dev
    # The JSON parser of --import (headers only).
    [ -f /usr/include/nlohmann/json.hpp ] || echo nlohmann-json3-dev
}
# dpkg-buildpackage also asks for the build-essential set.
deb_needs() {
    command -v dpkg-buildpackage >/dev/null || echo dpkg-dev
    command -v dh >/dev/null || echo debhelper
    installed build-essential || echo build-essential
}
test_release_needs() {
    [ -d /usr/include/gtest ] || echo libgtest-dev
    [ -d /usr/include/benchmark ] || echo libbenchmark-dev
    command -v tmux >/dev/null || echo tmux
    # The tests of the total's distribution check it against exact fractions.
    [ -f /usr/include/gmpxx.h ] || echo libgmp-dev
    # tests/build/layering.sh reads the compile commands with it.
    command -v python3 >/dev/null || echo python3
    command -v pgrep >/dev/null && command -v ps >/dev/null || echo procps
    infocmp tmux-256color >/dev/null 2>&1 || echo ncurses-term
    # A test makes a locale with a decimal comma (de_DE) from the locales' sources.
    [ -f /usr/share/i18n/locales/de_DE ] || echo locales
    # A test sees which files a run opens: no locale file where none is needed.
    command -v strace >/dev/null || echo strace
    # The manual page's lint and rendering.
    command -v mandoc >/dev/null || echo mandoc
    command -v man >/dev/null || echo man-db
}
# make lint: the formatting check and clang-tidy (with run-clang-tidy).
lint_needs() {
    command -v clang-format >/dev/null || echo clang-format
    command -v clang-tidy >/dev/null && command -v run-clang-tidy >/dev/null || echo clang-tidy
}
# The fuzz targets: clang with libFuzzer.
fuzz_needs() {
    if ! command -v clang++ >/dev/null; then
        echo clang
    elif ! fuzzer_links; then
        fuzzer_runtime
    fi
}
# The tests in real terminals (xterm as a VT340 and mlterm for sixel, kitty for its own
# graphics protocol, on a virtual display, keys and screenshots), the import of a CSV saved by
# a real spreadsheet program, the SVG of --plot read by an XML parser and drawn by a real
# renderer, and the build of the Debian package with its lint are skipped without these, so
# failing to install them stops nothing.
test_wants() {
    command -v Xvfb >/dev/null || echo xvfb
    command -v xterm >/dev/null || echo xterm
    command -v xdotool >/dev/null || echo xdotool
    command -v xwd >/dev/null || echo x11-apps
    [ -d /usr/share/fonts/X11/misc ] || echo xfonts-base
    command -v mlterm >/dev/null || echo mlterm
    command -v kitty >/dev/null || echo kitty
    command -v soffice >/dev/null || echo libreoffice-calc-nogui
    command -v xmllint >/dev/null || echo libxml2-utils
    command -v rsvg-convert >/dev/null || echo librsvg2-bin
    # The system's error texts in German, for the test of the messages' locale.
    [ -f /usr/share/locale/de/LC_MESSAGES/libc.mo ] || echo libc-l10n
    deb_needs
    command -v lintian >/dev/null || echo lintian
}

needs() {
    build_needs
    case "$what" in
    deb) deb_needs ;;
    test-release) test_release_needs ;;
    test)
        test_release_needs
        lint_needs
        fuzz_needs
        ;;
    esac
}
mapfile -t need < <(needs)
want=()
[ "$what" = test ] && [ "$mode" = install ] && mapfile -t want < <(test_wants)

if [ "$mode" = missing ]; then
    echo "${need[*]}"
    exit 0
fi
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=()
    as=""
elif command -v sudo >/dev/null; then
    run=(sudo)
    as="sudo "
else
    run=()
    as=""
fi
# The commands for the user to type: a fresh system has no package lists yet, so that
# apt-get finds nothing before `apt-get update`.
hint() {
    echo "KAVREN needs these Debian packages: ${need[*]}" >&2
    if [ -z "$as" ] && [ "$(id -u)" -ne 0 ]; then
        echo "install them as root with:" >&2
    else
        echo "install them with:" >&2
    fi
    echo "    ${as}apt-get update" >&2
    echo "    ${as}apt-get install ${need[*]}" >&2
}
if [ "$mode" = check ]; then
    [ ${#need[@]} -eq 0 ] && exit 0
    hint
    exit 1
fi
if [ "$(id -u)" -ne 0 ] && ! { [ -n "$as" ] && sudo -n true 2>/dev/null; }; then
    if [ ${#want[@]} -gt 0 ]; then
        echo "the tests in real terminals will be skipped without: ${want[*]}" >&2
    fi
    [ ${#need[@]} -eq 0 ] && exit 0
    hint
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq || [ ${#need[@]} -eq 0 ] ||
    { echo "apt-get update failed: the package lists could not be brought up to date" >&2 && exit 1; }
if [ ${#need[@]} -gt 0 ]; then
    "${run[@]}" apt-get install -y -qq "${need[@]}"
    # clang just installed may still lack its fuzzer runtime.
    if [ "$what" = test ] && ! fuzzer_links; then
        "${run[@]}" apt-get install -y -qq "$(fuzzer_runtime)"
    fi
fi
if [ ${#want[@]} -gt 0 ]; then
    "${run[@]}" apt-get install -y -qq "${want[@]}" ||
        echo "could not install ${want[*]}: the tests that use them will be skipped" >&2
fi
