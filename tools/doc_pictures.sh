#!/usr/bin/env bash
# Makes the README's pictures from the example assessment doc/examples/ROAD.DAT, with the real
# program: doc_pictures.sh [KAVREN [DOC_DIR [README]]] (build/kavren, doc and README.md of
# this tree by default).
#   DOC_DIR/editor.txt   the editor's first page of components as text, as it shows in an
#                        80x25 terminal (tmux, UTF-8), also copied into README between its
#                        two marker lines;
#   DOC_DIR/s-curve.png  the SVG of `kavren --plot ROAD.DAT --svg`, drawn by rsvg-convert.
# Run it again whenever the editor's screens or the pictures of --plot change.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
kavren=$(realpath "${1:-$tree/build/kavren}")
doc_dir=$(realpath "${2:-$tree/doc}")
readme=$(realpath "${3:-$tree/README.md}")
example=$tree/doc/examples/ROAD.DAT
start_marker='<!-- The editor, as tools/doc_pictures.sh captures it into doc/editor.txt. -->'
end_marker='<!-- The end of the editor. -->'

for tool in tmux rsvg-convert; do
    command -v "$tool" >/dev/null || {
        echo "doc_pictures.sh needs $tool (tools/install_deps.sh test installs it)" >&2
        exit 1
    }
done
[ -x "$kavren" ] || {
    echo "doc_pictures.sh: no program at $kavren (make build makes it)" >&2
    exit 1
}
grep -qxF "$start_marker" "$readme" && grep -qxF "$end_marker" "$readme" || {
    echo "doc_pictures.sh: $readme lacks the lines that mark the editor's place" >&2
    exit 1
}

work=$(mktemp -d)
socket=kavren-doc-$$
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$example" "$work/ROAD.DAT"

# The screen as text once it shows TEXT (at most 30 s).
screen_showing() {
    local text=$1 i
    for i in $(seq 1 600); do
        if tmux -L "$socket" capture-pane -p -t doc >"$work/screen" 2>/dev/null &&
            grep -qF -- "$text" "$work/screen"; then
            return 0
        fi
        sleep 0.05
    done
    echo "doc_pictures.sh: the program never showed '$text'; its screen:" >&2
    cat "$work/screen" >&2
    exit 1
}

# The editor: the main menu of ROAD.DAT, E, then PgDn to the first page of components. The
# pane is the program's whole 80x25 screen (no status line).
echo "set-option -g status off" >"$work/tmux.conf"
tmux -L "$socket" -u -f "$work/tmux.conf" new-session -d -s doc -x 80 -y 25 \
    "cd '$work' && exec env -i TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin '$kavren' ROAD.DAT"
screen_showing "Edit the file"
tmux -L "$socket" send-keys -t doc E
screen_showing "Project name"
tmux -L "$socket" send-keys -t doc PgDn
screen_showing "Component Name"
# The blank rows at the end are no part of the picture.
sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/screen" >"$work/editor.txt"
tmux -L "$socket" send-keys -t doc Escape
screen_showing "Quit without saving"
tmux -L "$socket" send-keys -t doc Q

# The S-curve and its drivers.
(cd "$work" && "$kavren" --plot ROAD.DAT --svg s-curve.svg)
rsvg-convert -o "$work/s-curve.png" "$work/s-curve.svg"

# The README's copy of the editor goes between the markers, as a block of text.
awk -v start="$start_marker" -v end="$end_marker" -v screen="$work/editor.txt" '
    $0 == start {
        print
        print "```text"
        while ((getline line < screen) > 0) print line
        print "```"
        skipping = 1
        next
    }
    $0 == end { skipping = 0 }
    !skipping
' "$readme" >"$work/README.md"

mkdir -p "$doc_dir"
cp "$work/editor.txt" "$doc_dir/editor.txt"
cp "$work/s-curve.png" "$doc_dir/s-curve.png"
cp "$work/README.md" "$readme"
echo "wrote $doc_dir/editor.txt, $doc_dir/s-curve.png and the editor in $readme"
