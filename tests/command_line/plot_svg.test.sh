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
    # The line on the largest difference; at full dependency the two models are one.
    if [ "$d" = 1 ]; then
        difference=">The approximation and the exact total are one curve<"
    else
        difference=">Largest difference, approximation minus exact: "
    fi
    grep -qF -- "$difference" "d$d.svg" || fail "d$d.svg lacks '$difference'"
done

# The two curves by their ids, each point where its model puts the total to a pixel: the
# exact one (the independent sum worked out here afresh with exact fractions, blended as the
# computation blends) solid, the approximation (the computation's blend with a normal
# independent part) dashed. Then the rendered picture: at probabilities q, a pixel of the
# exact curve's colour within two pixels of the exact total. The frame: values from the sum of
# the minima (0) to the sum of the maxima (20) across x 80 to 622, q from 0 at y 328 to 1 at
# y 80.
python3 - "$work" <<'PY' || fail "the curves are not where their models put them"
import math, statistics, struct, sys, zlib
import xml.etree.ElementTree as ET
from fractions import Fraction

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

# The density of a triangle with its mode inside as truncated powers c (x - k)_+ ; that of
# the sum multiplied out; its distribution function one power up.
def terms(a, c, b):
    a, c, b = Fraction(a), Fraction(c), Fraction(b)
    w = b - a
    return [(a, 2 / (w * (c - a))), (c, -2 / ((c - a) * (b - c))), (b, 2 / (w * (b - c)))]

parts = [(0, 5, 10), (0, 2, 10)]
product = [(k1 + k2, c1 * c2) for k1, c1 in terms(*parts[0]) for k2, c2 in terms(*parts[1])]
def cdf(x):
    x = Fraction(x)
    return sum(c * (x - k) ** 4 / 24 for k, c in product if x > k)
def independent(q):
    lo, hi = 0.0, 20.0
    for _ in range(60):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if cdf(mid) < q else (lo, mid)
    return hi

mean = sum((a + b + c) / 3 for a, c, b in parts)
sd = math.sqrt(sum((a * a + b * b + c * c - a * b - a * c - b * c) / 18 for a, c, b in parts))
def dependent(q):
    return sum(triangle(a, c, b, q) for a, c, b in parts)
def x_of(value):
    return 80 + value / 20 * 542
svg = "{http://www.w3.org/2000/svg}"
for d in (1.0, 0.0, 0.5):
    name = "d%g" % d
    models = {
        "exact-curve": lambda q: d * dependent(q) + (1 - d) * independent(q),
        "approximation-curve": lambda q: dependent(q) if d == 1 else
            d * dependent(q) + (1 - d) * (mean + statistics.NormalDist().inv_cdf(q) * sd),
    }
    lines = {e.get("id"): e for e in ET.parse("%s/%s.svg" % (sys.argv[1], name)).getroot().iter(svg + "polyline")}
    for id, model in models.items():
        if id not in lines:
            sys.exit("%s: no polyline %s" % (name, id))
        dashed = lines[id].get("stroke-dasharray") is not None
        if dashed != (id == "approximation-curve"):
            sys.exit("%s: %s is %s" % (name, id, "dashed" if dashed else "solid"))
        points = [tuple(map(float, p.split(","))) for p in lines[id].get("points").split()]
        if len(points) < 100:
            sys.exit("%s: %s has %d points" % (name, id, len(points)))
        for x, y in points:
            q = (328 - y) / 248
            if 0.005 < q < 0.995:
                q = 0.01 + round((q - 0.01) / 0.005) * 0.005  # the curve's own probabilities
                expected = x_of(model(q))
            else:
                expected = x_of(0 if q < 0.5 else 20)
            if abs(x - expected) > 1:
                sys.exit("%s: %s at q %.3f is at x %.2f, not %.2f" % (name, id, q, x, expected))
    width, height, step, rows = read_png("%s/%s.png" % (sys.argv[1], name))
    def exact_colour(x, y):
        r, g, b = rows[y][x * step:x * step + 3]
        return b > 120 and r < 90 and g < 90
    # Clear of the marks at 5, 25, 50, 75 and 95 %, drawn over the curve.
    for q in (0.02, 0.12, 0.15, 0.35, 0.4, 0.6, 0.65, 0.85, 0.9, 0.98):
        x, y = x_of(models["exact-curve"](q)), 328 - q * 248
        near = [(px, py) for px in range(round(x) - 2, round(x) + 3)
                for py in range(round(y) - 2, round(y) + 3) if exact_colour(px, py)]
        if not near:
            sys.exit("%s: nothing of the exact curve near (%.1f, %.1f) at q %.2f" % (name, x, y, q))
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
# The skewed total: its exact F95 is marked inside the frame, where the approximation's
# normal F95 lies beyond the sum of the minima (its curve runs out of the frame, clipped).
! grep -q 'class="beyond"' skew.svg || fail "an arrow for a fractile of the exact total"
python3 - skew.svg <<'PY' || fail "skew.svg: the exact F95 or the clipped approximation is not where it should be"
import sys
import xml.etree.ElementTree as ET
from fractions import Fraction

svg = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
# Big and Small, each with its mode at the minimum: F = 1 - (1 - x/100)^2 and the same on
# [0, 1]; their sum's distribution function by the density of the two convolved.
def cdf(x):
    x = Fraction(x)
    # The density of a triangle with its mode at the minimum: (2/w)(x)^0_+ - (2/w^2)(x)_+ +
    # (2/w^2)(x - w)_+; the sum's terms multiplied out, the distribution function a power up.
    def terms(w):
        w = Fraction(w)
        return [(0, 0, 2 / w), (0, 1, -2 / w ** 2), (w, 1, 2 / w ** 2)]
    total = Fraction(0)
    for k1, e1, c1 in terms(100):
        for k2, e2, c2 in terms(1):
            k, e = k1 + k2, e1 + e2 + 1
            if x > k:
                f = 1
                for i in range(2, e + 2):
                    f *= i
                total += c1 * c2 * (x - k) ** (e + 1) / f
    return total
lo, hi = 0.0, 101.0
for _ in range(60):
    mid = (lo + hi) / 2
    lo, hi = (mid, hi) if cdf(mid) < Fraction(1, 20) else (lo, mid)
x = 80 + hi / 101 * 542
circles = [(float(c.get("cx")), float(c.get("cy"))) for c in root.iter(svg + "circle")]
if not any(abs(cx - x) < 0.5 and abs(cy - (328 - 0.05 * 248)) < 0.01 for cx, cy in circles):
    sys.exit("no mark of the exact F95 at (%.2f, %.2f): %s" % (x, 328 - 0.05 * 248, circles))
lines = {e.get("id"): e for e in root.iter(svg + "polyline")}
if not any(float(p.split(",")[0]) < 80 for p in lines["approximation-curve"].get("points").split()):
    sys.exit("the approximation stays inside the frame")
PY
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
