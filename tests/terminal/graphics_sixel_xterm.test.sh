#!/usr/bin/env bash
# The graphics screen in a real sixel terminal: xterm as a VT340 on a virtual X display.
# The triangle picture must stand in the window's pixels, exactly where the framebuffer
# puts its lines, and after the key the window must show the text screen as before, pixel
# for pixel. Skipped (exit 77) where the X programs are not installed.
set -u
PICTURE=$(realpath "$2")
PROBE=$(realpath "$3")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

missing=()
for program in Xvfb xterm xdotool xwd; do
    command -v "$program" >/dev/null || missing+=("$program")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: not installed: ${missing[*]} (Debian packages xvfb, xterm, xdotool, x11-apps)"
    exit 77
fi

WORK=$(mktemp -d)
XVFB_PID=
XTERM_PID=
cleanup() {
    [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# A display of its own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for i in $(seq 1 200); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -1 "$WORK/display")"

# No border, so that the window is the 80 x 25 cells; blinking shown as bold, so that two
# screenshots of the same screen are the same.
xterm -ti vt340 -b 0 -bw 0 -geometry 80x25+0+0 \
    -xrm 'XTerm*showBlinkAsBold: true' -xrm 'XTerm*cursorBlink: false' \
    -e sh -c "'$PICTURE' '$WORK/keys'; echo \$? > '$WORK/rc.tmp'; mv '$WORK/rc.tmp' '$WORK/rc'" \
    2>"$WORK/xterm.log" &
XTERM_PID=$!
# Its window, once it is shown; then the keyboard goes to it.
WINDOW=
for i in $(seq 1 200); do
    WINDOW=$(xdotool search --onlyvisible --pid "$XTERM_PID" 2>/dev/null | head -1)
    [ -n "$WINDOW" ] && xdotool windowfocus --sync "$WINDOW" 2>/dev/null && break
    WINDOW=
    sleep 0.05
done
[ -n "$WINDOW" ] || fail "no xterm window with the keyboard: $(cat "$WORK/xterm.log")"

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

wait_shot text "$WORK/first.xwd"
# The text screen, once two screenshots in a row are the same.
for i in $(seq 1 100); do
    shot "$WORK/before.xwd"
    "$PROBE" same "$WORK/first.xwd" "$WORK/before.xwd" >/dev/null && break
    mv "$WORK/before.xwd" "$WORK/first.xwd"
    sleep 0.1
done

xdotool key x
wait_shot picture "$WORK/picture.xwd"
cat "$WORK/probe.out"
[ -f "$WORK/rc" ] && fail "the program ended while the picture stood"

xdotool key y
wait_shot same "$WORK/after.xwd" "$WORK/before.xwd"
[ -f "$WORK/rc" ] && fail "the program ended before its last key"

xdotool key z
for i in $(seq 1 200); do
    [ -f "$WORK/rc" ] && break
    sleep 0.05
done
[ -f "$WORK/rc" ] || fail "the program did not end"
[ "$(cat "$WORK/rc")" = "0" ] || fail "exit code $(cat "$WORK/rc")"
[ "$(cat "$WORK/keys")" = "plain 121" ] || fail "keys read in the picture: $(cat "$WORK/keys")"
echo "PASS"
