#!/usr/bin/env bash
# tools/doc_pictures.sh, writing into a temporary directory and a copy of the README: the
# editor's capture shows the first page of the example's components, it is the one committed
# in doc/editor.txt and in the README (which nothing else changes), and the PNG is the SVG of
# --plot drawn at its own size.
source "$(dirname "$0")/lib.sh"
kavren=$build_dir/kavren

for tool in tmux rsvg-convert python3; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is not installed (tools/install_deps.sh test installs it)"
        exit 77
    }
done
cp "$source_dir/README.md" "$work/README.md"
"$source_dir/tools/doc_pictures.sh" "$kavren" "$work/doc" "$work/README.md" >"$work/log" 2>&1 ||
    fail "tools/doc_pictures.sh failed"
capture=$work/doc/editor.txt

# The first eight components of the sheet, in their order, one to a row of the page.
python3 - "$source_dir/doc/examples/sheet.csv" "$capture" >"$work/log" 2>&1 <<'EOF' || fail "the capture is not the first page of components"
import csv, sys
names = [row["name"] for row in csv.DictReader(open(sys.argv[1], newline=""))][:8]
rows = open(sys.argv[2], encoding="utf-8").read().splitlines()
assert "ROAD.DAT" in rows[0], rows[0]
shown = [line for line in rows if line[:3].strip().isdigit()]
assert len(shown) == len(names), shown
for number, (line, name) in enumerate(zip(shown, names), start=1):
    assert line.split(None, 1)[0] == str(number) and name in line, (number, name, line)
EOF
cmp -s "$capture" "$source_dir/doc/editor.txt" ||
    fail "doc/editor.txt is not the editor as it shows now: run tools/doc_pictures.sh"
cmp -s "$work/README.md" "$source_dir/README.md" ||
    fail "the README's editor is not doc/editor.txt: run tools/doc_pictures.sh"

(cd "$work" && cp "$source_dir/doc/examples/ROAD.DAT" . && "$kavren" --plot ROAD.DAT --svg s-curve.svg) \
    >"$work/log" 2>&1 || fail "kavren --plot --svg failed"
python3 - "$work/s-curve.svg" "$work/doc/s-curve.png" >"$work/log" 2>&1 <<'EOF' || fail "doc/s-curve.png is not the SVG drawn"
import re, struct, sys
svg = open(sys.argv[1]).read()
width, height = (float(re.search(r'<svg[^>]* %s="([0-9.]+)"' % name, svg).group(1)) for name in ("width", "height"))
png = open(sys.argv[2], "rb").read()
assert png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", "not a PNG"
size = struct.unpack(">II", png[16:24])
assert size == (round(width), round(height)), (size, width, height)
EOF
echo "PASS"
