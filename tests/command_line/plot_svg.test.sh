#!/usr/bin/env bash
# `kavren --plot FILE --svg OUT.svg` without a terminal: the SVG is well-formed XML, a real
# SVG renderer draws it, the curve's pixels are lit where the model of the total puts them
# (worked out here afresh, for full dependency and for independence), and the texts are
# there. Refusals are those of --compute, with nothing written.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    [ -f err ] && { echo "--- err ---"; cat err; }
    exit 1
}
for tool in xmllint rsvg-convert python3; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is not installed (tools/install_deps.sh installs libxml2-utils, librsvg2-bin and python3)"
        exit 77
    fi
done

data_file() {  # name, dependency: the two components of the worked example
    printf 'KAVREN89.2\r\nRoad & <bridge>\r\nCost \x9c\r\nkEUR\r\n%s\r\nSteel\r\n0\r\n5\r\n10\r\nLabour\r\n0\r\n2\r\n10\r\n' "$2" > "$1"
}

for d in 1 0 0.5; do
    data_file "D$d.DAT" "$d"
    "$bin" --plot "d$d.dat" --svg "d$d.svg" > out 2> err || fail "--plot --svg exited with $? (d $d)"
    [ ! -s out ] && [ ! -s err ] || fail "--plot --svg said something (d $d)"
    [ ! -e "D$d.KVL" ] && [ ! -e "D$d.AGG" ] || fail "--plot wrote the outputs (d $d)"
    xmllint --noout "d$d.svg" 2> err || fail "d$d.svg is not well-formed XML"
    rsvg-convert "d$d.svg" -o "d$d.png" 2> err || fail "rsvg-convert could not draw d$d.svg"
    for text in "Road &amp; &lt;bridge&gt;" "Cost £ (kEUR)" ">F50<" ">F95<" ">F5<" \
        "What drives the spread of the total: Cost £" ">Steel<" ">Labour<"; do
        grep -qF -- "$text" "d$d.svg" || fail "d$d.svg lacks '$text'"
    done
done

# The rendered curve: at probabilities q, a pixel of the curve's colour within two
# pixels of where the model puts the total. The frame: values from the sum of the minima
# (0) to the sum of the maxima (20) across x 80 to 622, q from 0 at y 328 to 1 at y 80.
python3 - "$work" <<'PY' || fail "the rendered curve is not where the model puts it"
import math, statistics, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks, width, height, colour = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6)
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks)
    rows, previous, stride = [], bytearray(width * step), width * step
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, step, rows

def triangle(a, c, b, q):
    if q <= (c - a) / (b - a):
        return a + math.sqrt(q * (b - a) * (c - a))
    return b - math.sqrt((1 - q) * (b - a) * (b - c))

parts = [(0, 5, 10), (0, 2, 10)]
mean = sum((a + b + c) / 3 for a, c, b in parts)
sd = math.sqrt(sum((a * a + b * b + c * c - a * b - a * c - b * c) / 18 for a, c, b in parts))
for d in (1.0, 0.0, 0.5):
    name = "d%g" % d
    width, height, step, rows = read_png("%s/%s.png" % (sys.argv[1], name))
    def curve_colour(x, y):
        r, g, b = rows[y][x * step:x * step + 3]
        return b > 120 and r < 90 and g < 90
    # Clear of the marks at 5, 25, 50, 75 and 95 %, drawn over the curve.
    for q in (0.02, 0.12, 0.15, 0.35, 0.4, 0.6, 0.65, 0.85, 0.9, 0.98):
        dependent = sum(triangle(a, c, b, q) for a, c, b in parts)
        independent = mean + statistics.NormalDist().inv_cdf(q) * sd
        value = d * dependent + (1 - d) * independent
        x = 80 + value / 20 * 542
        y = 40 + 2 * (144 - q * 124)
        near = [(px, py) for px in range(round(x) - 2, round(x) + 3)
                for py in range(round(y) - 2, round(y) + 3) if curve_colour(px, py)]
        if not near:
            sys.exit("%s: nothing of the curve near (%.1f, %.1f) at q %.2f" % (name, x, y, q))
PY

# The totals that are hard to draw: normal fractiles beyond the sums (arrows at the edges),
# point values (one step), a degree of dependency beyond 0 to 1. Each is drawn, with no
# negative size, its axis titles and, for the first, an arrow and its name.
printf 'KAVREN89.2\r\nS\r\nSkewed\r\nkEUR\r\n0\r\nBig\r\n0\r\n0\r\n100\r\nSmall\r\n0\r\n0\r\n1\r\n' > SKEW.DAT
printf 'KAVREN89.2\r\nP\r\nFixed\r\nEUR\r\n0.5\r\nA\r\n2\r\n2\r\n2\r\nB\r\n3\r\n3\r\n3\r\n' > POINT.DAT
printf 'KAVREN89.2\r\nN\r\nBeyond\r\nEUR\r\n-0.5\r\nA\r\n0\r\n5\r\n10\r\nB\r\n0\r\n1\r\n30\r\nC\r\n1\r\n2\r\n3\r\n' > NEG.DAT
for name in skew point neg; do
    "$bin" --plot "$name.dat" --svg "$name.svg" > out 2> err || fail "--plot --svg exited with $? ($name)"
    xmllint --noout "$name.svg" 2> err || fail "$name.svg is not well-formed XML"
    rsvg-convert "$name.svg" -o "$name.png" 2> err || fail "rsvg-convert could not draw $name.svg"
    ! grep -qE '(width|height|r)="-' "$name.svg" || fail "$name.svg has a negative size"
    for text in ">Probability of not exceeding<" ">Total (" "Degree of dependency"; do
        grep -qF -- "$text" "$name.svg" || fail "$name.svg lacks '$text'"
    done
done
grep -q '<polygon class="beyond" points="80.00,315.60 ' skew.svg || fail "no arrow for F95 at the left edge"
grep -qF '>F100 to F0, mean<' point.svg || fail "the point-value total's step is not named"

# More components than the drivers show: the first 20 as bars scaled to the largest share
# (the full length of a bar, x 510 to 790) and in the ratio of their shares, worked out here
# afresh; the rest summed on a row of its own; every text inside the picture.
python3 - <<'PY' > MANY.DAT
parts = [(0, i % 4, i + 3) for i in range(1, 26)]
print("KAVREN89.2\r\nMany\r\nCost\r\nkEUR\r\n0.5\r", end="\n")
for i, (a, c, b) in enumerate(parts, 1):
    print("Part %d\r\n%d\r\n%d\r\n%d\r" % (i, a, c, b), end="\n")
PY
"$bin" --plot many.dat --svg many.svg > out 2> err || fail "--plot --svg exited with $? (25 components)"
python3 - many.svg <<'PY' || fail "many.svg: the drivers' bars or rows are not where their shares put them"
import math, sys
import xml.etree.ElementTree as ET

parts = [(0, i % 4, i + 3) for i in range(1, 26)]
sds = [math.sqrt((a * a + b * b + c * c - a * b - a * c - b * c) / 18) for a, c, b in parts]
d = 0.5
shares = [d * s / sum(sds) + (1 - d) * s * s / sum(x * x for x in sds) for s in sds]
ranked = sorted(range(len(parts)), key=lambda i: -shares[i])
svg = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
height = float(root.get("height"))
bars, texts = [], []

def walk(element, dy):
    if element.get("transform", "").startswith("translate("):
        dy += float(element.get("transform")[10:-1].split(",")[1])
    if element.tag == svg + "rect" and element.get("class") == "bar":
        bars.append(float(element.get("width")))
    if element.tag == svg + "text":
        texts.append((float(element.get("y")) + dy, element.text))
    for child in element:
        walk(child, dy)

walk(root, 0)
if len(bars) != 20:
    sys.exit("%d bars, not 20" % len(bars))
for n, i in enumerate(ranked[:20]):
    expected = 280 * shares[i] / shares[ranked[0]]
    if abs(bars[n] - expected) > 0.011:
        sys.exit("bar %d (Part %d) is %.2f long, not %.2f" % (n + 1, i + 1, bars[n], expected))
if not any(text == "The other 5 components" for _, text in texts):
    sys.exit("no row for the other 5 components")
for y, text in texts:
    # The baseline with room above for the letters and below for their descenders.
    if y < 14 or y + 4 > height:
        sys.exit("'%s' at y %.2f is outside the picture's height %g" % (text, y, height))
PY

# Refusals as --compute gives them, and no SVG.
printf 'not a data file\r\n' > BAD.DAT
"$bin" --plot bad.dat --svg bad.svg > out 2> err
[ $? -eq 1 ] || fail "a file that is no data file: exit code"
[ ! -e bad.svg ] || fail "an SVG was written for a refused file"
"$bin" --compute bad.dat 2> err.compute
cmp -s err err.compute || fail "the refusal differs from --compute's"
printf 'KAVREN89.2\r\nP\r\nA\r\nU\r\n0\r\n' > NONE.DAT
"$bin" --plot none.dat --svg none.svg > out 2> err
[ $? -eq 0 ] || fail "no components: exit code"
grep -qF "*** No Components ***" err || fail "no components: not said"
[ ! -e none.svg ] || fail "an SVG was written without components"
echo "PASS"
