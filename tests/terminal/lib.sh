# Helpers for driving the real binary in an 80x25 tmux pane.
# Each test gets its own tmux server (socket), working directory and exit-code file.
set -u

KAVREN_BIN=$(realpath "$1")
WORK=$(mktemp -d)
# Each start of the program gets a server of its own: a server just told to end may still be
# going away, and a new session on its socket would die with it.
SOCKET_BASE="kavren-test-$$"
SOCKET_COUNT=0
SOCKET="$SOCKET_BASE-0"
# How long a wait gives the program on a busy machine before it counts as failed.
WAIT_SECONDS=${WAIT_SECONDS:-30}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# What the program leaves besides its files: its standard error.
RESULTS=$(mktemp -d)

cleanup() {
    local n
    for n in $(seq 0 "$SOCKET_COUNT"); do
        tmux -L "$SOCKET_BASE-$n" kill-server 2>/dev/null
    done
    rm -rf "$WORK" "$RESULTS"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    screen_text
    exit 1
}

# Starts the program in the work directory; its exit code goes to $WORK/rc and its
# standard error to $RESULTS/stderr. PROGRAM_ENV (default TERM=tmux-256color) is the program's
# environment, PROGRAM_LIMITS a ulimit command run in the program's shell only. The program
# runs as a job of its own (set -m), as from an interactive shell, so that it can be stopped.
# PROGRAM_ARGS (default none) are its arguments, split at blanks.
start_program() {
    local width=${1:-80} height=${2:-25}
    local environment=${PROGRAM_ENV:-TERM=tmux-256color}
    local limits=${PROGRAM_LIMITS:-true}
    SOCKET_COUNT=$((SOCKET_COUNT + 1))
    SOCKET="$SOCKET_BASE-$SOCKET_COUNT"
    # An earlier start's exit code must not stand for this one's.
    rm -f "$WORK/rc" "$WORK/stty.after"
    tmux -L "$SOCKET" -u -f /dev/null new-session -d -s kavren -x "$width" -y "$height" \
        "set -m; (cd '$WORK' && ($limits; exec env $environment '$KAVREN_BIN' ${PROGRAM_ARGS:-} 2> '$RESULTS/stderr'); echo \$? > '$WORK/rc.tmp'; stty -a > '$WORK/stty.after'; mv '$WORK/rc.tmp' '$WORK/rc'); echo EXITED; sleep 600"
    tmux -L "$SOCKET" set-option -g status off >/dev/null
}

# The program's process id (other tests may run the same binary at the same time).
program_pid() {
    local shell_pid
    shell_pid=$(tmux -L "$SOCKET" display-message -p -t kavren '#{pane_pid}')
    pgrep -s "$shell_pid" -x "$(basename "$KAVREN_BIN")" || fail "no process found"
}

# A format of the pane (#{alternate_on}, #{cursor_flag}, #{cursor_y} ...).
pane_format() { tmux -L "$SOCKET" display-message -p -t kavren "$1"; }

keys() { tmux -L "$SOCKET" send-keys -t kavren "$@"; }
literal() { tmux -L "$SOCKET" send-keys -t kavren -l "$1"; }

screen_text() { tmux -L "$SOCKET" capture-pane -p -N -t kavren; }
screen_with_colours() { tmux -L "$SOCKET" capture-pane -p -e -t kavren; }
# Row N (1-based) of the visible pane.
row() { screen_text | sed -n "${1}p"; }
# Columns FROM to TO of row N (bash counts characters, not bytes, under UTF-8).
cells() {
    local text
    text=$(row "$1")
    printf '%s' "${text:$(($2 - 1)):$(($3 - $2 + 1))}"
}

# Waits (up to WAIT_SECONDS) until the screen contains the text.
wait_for() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        if screen_text | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for: $1"
}

# Waits (up to WAIT_SECONDS) until FILE holds at least COUNT bytes of the hexadecimal byte value
# HEX (default 1), e.g. wait_bytes "$WORK/out" 07 2 for two bells.
wait_bytes() {
    local file=$1 hex=$2 count=${3:-1} i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        if [ -f "$file" ] && [ "$(od -An -v -tx1 "$file" | tr -s ' ' '\n' | grep -c "^$hex\$")" -ge "$count" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for $count bytes 0x$hex in $file"
}

# Sends what the pane shows from now on to FILE, until stop_recording.
start_recording() {
    tmux -L "$SOCKET" pipe-pane -t kavren -o "cat > '$1'"
}
stop_recording() {
    tmux -L "$SOCKET" pipe-pane -t kavren
}

# Waits until the program has ended; prints its exit code.
wait_exit() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        if [ -f "$WORK/rc" ]; then
            cat "$WORK/rc"
            return 0
        fi
        sleep 0.05
    done
    fail "program did not end"
}

# The cursor's place as (column,row), counted from 1.
cursor_at() {
    tmux -L "$SOCKET" display -p -t kavren '#{cursor_x} #{cursor_y}' | {
        read -r x y
        echo "$((x + 1)),$((y + 1))"
    }
}
# Waits (up to WAIT_SECONDS) until the cursor stands at COLUMN,ROW.
wait_cursor() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        [ "$(cursor_at)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "cursor at $(cursor_at), expected $1"
}

# Waits until what COMMAND prints equals EXPECTED; otherwise shows the difference and fails
# with MESSAGE.
wait_output() {
    local command=$1 expected=$2 message=$3 i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        [ "$($command)" = "$expected" ] && return 0
        sleep 0.05
    done
    diff <(echo "$expected") <($command) | head -20
    fail "$message"
}

# Starts the program and answers Y for the new data file NAME (typed as given).
start_new_file() {
    start_program
    wait_for "Name of data file (either new or old file)"
    literal "$1"
    keys Enter
    wait_for " does not exist.  OK to create it? "
    keys y
}

expect_equal() {
    [ "$1" = "$2" ] || fail "expected [$2], got [$1] ($3)"
}

make_data_file() {  # name, then lines
    local name=$1
    shift
    : > "$WORK/$name"
    local line
    for line in "$@"; do
        printf '%s\r\n' "$line" >> "$WORK/$name"
    done
}

# Waits (up to WAIT_SECONDS) until columns FROM to TO of row N hold the text.
wait_cells() {
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 20))); do
        if [ "$(cells "$1" "$2" "$3")" = "$4" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for [$4] at row $1, columns $2-$3"
}

# Whether the terminal was given back in its normal line mode, with echo, on the primary
# screen and with the cursor shown.
expect_terminal_restored() {
    grep -qw -- "icanon" "$WORK/stty.after" || fail "terminal left without line editing"
    grep -qw -- "echo" "$WORK/stty.after" || fail "terminal left without echo"
    grep -qw -- "-icanon" "$WORK/stty.after" && fail "terminal left in raw mode"
    expect_equal "$(pane_format '#{alternate_on}')" "0" "alternate screen after the end"
    expect_equal "$(pane_format '#{cursor_flag}')" "1" "cursor shown after the end"
    return 0
}

# Types a file name on the title screen, reaches the main menu, presses KEY and waits
# for the program to end; prints its exit code.
run_from_menu() {
    wait_for "Name of data file (either new or old file)"
    literal "$1"
    keys Enter
    wait_for "Do what with this file ?"
    keys "$2"
    wait_exit
}
