# Helpers for the graphics screen in a real terminal on a virtual X display (Xvfb): the
# terminal runs the graphics picture program (tests/terminal/graphics_picture_main.cpp),
# keys go to its window by xdotool, screenshots come by xwd and are read by the probe
# (tests/terminal/screenshot_probe_main.cpp). Sourced with the test's arguments (the
# program, the picture program, the probe).
set -u
PICTURE=$(realpath "$2")
PROBE=$(realpath "$3")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

WORK=$(mktemp -d)
XVFB_PID=
TERMINAL_PID=
WINDOW=
# The exit code when the display or the terminal cannot run at all: a failure, unless the
# test says that it is then skipped.
X_UNAVAILABLE_STATUS=${X_UNAVAILABLE_STATUS:-1}
cleanup() {
    [ -n "$TERMINAL_PID" ] && kill "$TERMINAL_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

unavailable() {
    if [ "$X_UNAVAILABLE_STATUS" = 77 ]; then
        echo "SKIPPED: $*"
    else
        echo "FAIL: $*"
    fi
    exit "$X_UNAVAILABLE_STATUS"
}

# Skips the test (exit 77) unless every program is installed; arguments PROGRAM:PACKAGE.
require_programs() {
    local missing=() packages=() pair
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || { missing+=("${pair%%:*}"); packages+=("${pair#*:}"); }
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "SKIPPED: not installed: ${missing[*]} (Debian packages ${packages[*]})"
        exit 77
    fi
}

# A display of its own: Xvfb picks a free number and tells it. Without -noreset it resets
# whenever its last client leaves (each xdotool call while the terminal starts), and a
# terminal connecting just then is turned away.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 1 200); do
        [ -s "$WORK/display" ] && break
        sleep 0.05
    done
    [ -s "$WORK/display" ] || unavailable "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -1 "$WORK/display")"
}

# The shell command that the terminal runs: the picture program, writing the keys it read
# while the picture stood to $WORK/keys and its exit code to $WORK/rc.
PROGRAM_COMMAND="'$PICTURE' '$WORK/keys'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'"

# Starts the terminal (the command line given, which runs PROGRAM_COMMAND) and waits for
# its window, which then gets the keyboard.
start_terminal() {
    "$@" >"$WORK/terminal.log" 2>&1 &
    TERMINAL_PID=$!
    local i
    for i in $(seq 1 300); do
        WINDOW=$(xdotool search --onlyvisible --pid "$TERMINAL_PID" 2>/dev/null | head -1)
        [ -n "$WINDOW" ] && xdotool windowfocus --sync "$WINDOW" 2>/dev/null && return 0
        WINDOW=
        if ! kill -0 "$TERMINAL_PID" 2>/dev/null && [ ! -f "$WORK/rc" ]; then
            unavailable "$1 could not run here: $(tail -5 "$WORK/terminal.log")"
        fi
        sleep 0.05
    done
    fail "no $1 window with the keyboard: $(tail -5 "$WORK/terminal.log")"
}

shot() { xwd -silent -id "$WINDOW" -out "$1"; }

# Waits (up to 10 s) until the probe finds CHECK true of a fresh screenshot SHOT.
wait_shot() {
    local check=$1 shot_file=$2 i
    shift 2
    for i in $(seq 1 100); do
        shot "$shot_file" && "$PROBE" "$check" "$@" "$shot_file" >"$WORK/probe.out" && return 0
        sleep 0.1
    done
    cat "$WORK/probe.out"
    fail "timed out waiting for: $check"
}

# The whole run: the text screen; after a key the picture, which the probe's CHECK finds
# in the window's pixels; after a key the text screen again, pixel for pixel as before;
# after a key the end, with exit code 0 and the one key read while the picture stood.
# Screenshots of the three stages are left in SHOTS_DIR when it is set.
check_picture_run() {
    local check=$1
    wait_shot text "$WORK/first.xwd"
    # The text screen, once two screenshots in a row are the same.
    local i
    for i in $(seq 1 100); do
        shot "$WORK/before.xwd"
        "$PROBE" same "$WORK/first.xwd" "$WORK/before.xwd" >/dev/null && break
        mv "$WORK/before.xwd" "$WORK/first.xwd"
        sleep 0.1
    done

    xdotool key x
    wait_shot "$check" "$WORK/picture.xwd"
    cat "$WORK/probe.out"
    [ -f "$WORK/rc" ] && fail "the program ended while the picture stood"

    xdotool key y
    wait_shot same "$WORK/after.xwd" "$WORK/before.xwd"
    [ -f "$WORK/rc" ] && fail "the program ended before its last key"
    if [ -n "${SHOTS_DIR:-}" ]; then
        cp "$WORK/before.xwd" "$WORK/picture.xwd" "$WORK/after.xwd" "$SHOTS_DIR/"
    fi

    xdotool key z
    for i in $(seq 1 200); do
        [ -f "$WORK/rc" ] && break
        sleep 0.05
    done
    [ -f "$WORK/rc" ] || fail "the program did not end"
    [ "$(cat "$WORK/rc")" = "0" ] || fail "exit code $(cat "$WORK/rc")"
    [ "$(cat "$WORK/keys")" = "plain 121" ] || fail "keys read in the picture: $(cat "$WORK/keys")"
    echo "PASS"
}
