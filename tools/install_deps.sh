#!/usr/bin/env bash
# Installs the Debian packages a fresh machine may lack: with `build`, what building and
# running KAVREN needs; with `test`, also what the test suite uses. Nothing is done when
# everything is there; without root (or sudo) the missing packages are only named.
set -euo pipefail
what=${1:-test}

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

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
[ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/curses.h ] || need+=(libncurses-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
if [ "$what" = test ]; then
    [ -d /usr/include/gtest ] || need+=(libgtest-dev)
    [ -d /usr/include/benchmark ] || need+=(libbenchmark-dev)
    command -v tmux >/dev/null || need+=(tmux)
    # The export tests read the JSON back with nlohmann's parser.
    [ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
    # The tests of the total's distribution check it against exact fractions.
    [ -f /usr/include/gmpxx.h ] || need+=(libgmp-dev)
    # tests/build/layering.sh reads the compile commands with it.
    command -v python3 >/dev/null || need+=(python3)
    command -v pgrep >/dev/null && command -v ps >/dev/null || need+=(procps)
    infocmp tmux-256color >/dev/null 2>&1 || need+=(ncurses-term)
    # The manual page's lint and rendering.
    command -v mandoc >/dev/null || need+=(mandoc)
    command -v man >/dev/null || need+=(man-db)
    # The fuzz targets: clang with libFuzzer.
    if ! command -v clang++ >/dev/null; then
        need+=(clang)
    elif ! fuzzer_links; then
        need+=("$(fuzzer_runtime)")
    fi
fi
# The tests in real terminals (xterm as a VT340 and mlterm for sixel, kitty for its own
# graphics protocol, on a virtual display, keys and screenshots) are skipped without these,
# so failing to install them stops nothing.
want=()
if [ "$what" = test ]; then
    command -v Xvfb >/dev/null || want+=(xvfb)
    command -v xterm >/dev/null || want+=(xterm)
    command -v xdotool >/dev/null || want+=(xdotool)
    command -v xwd >/dev/null || want+=(x11-apps)
    [ -d /usr/share/fonts/X11/misc ] || want+=(xfonts-base)
    command -v mlterm >/dev/null || want+=(mlterm)
    command -v kitty >/dev/null || want+=(kitty)
    # The import of a CSV saved by a real spreadsheet program.
    command -v soffice >/dev/null || want+=(libreoffice-calc-nogui)
    # The SVG of --plot read by an XML parser and drawn by a real SVG renderer (with python3,
    # which the tests need anyway, reading the picture's pixels).
    command -v xmllint >/dev/null || want+=(libxml2-utils)
    command -v rsvg-convert >/dev/null || want+=(librsvg2-bin)
fi
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    run=(sudo)
else
    if [ ${#want[@]} -gt 0 ]; then
        echo "the tests in real terminals will be skipped without: ${want[*]}" >&2
    fi
    [ ${#need[@]} -eq 0 ] && exit 0
    echo "KAVREN needs these Debian packages: ${need[*]}" >&2
    echo "install them with: apt-get install ${need[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#need[@]} -gt 0 ]; then
    "${run[@]}" apt-get update -qq
    "${run[@]}" apt-get install -y -qq "${need[@]}"
    # clang just installed may still lack its fuzzer runtime.
    if [ "$what" = test ] && ! fuzzer_links; then
        "${run[@]}" apt-get install -y -qq "$(fuzzer_runtime)"
    fi
fi
if [ ${#want[@]} -gt 0 ]; then
    { [ ${#need[@]} -gt 0 ] || "${run[@]}" apt-get update -qq; } &&
        "${run[@]}" apt-get install -y -qq "${want[@]}" ||
        echo "could not install ${want[*]}: the tests in real terminals will be skipped" >&2
fi

