#!/usr/bin/env python3
"""Writes the expected report (.KVL) and aggregation file (.AGG) for each data file
given on the command line, straight from the documented layout and arithmetic: reals
with a 40-bit significand, every operation rounded to nearest (ties to even).

Usage: make_expected.py NAME.DAT ...   (writes NAME.KVL and NAME.AGG beside it)

Values whose printed digits depend on how the 12-digit decimal expansion is taken
(cut or rounded) are reported; such test data should be changed, not trusted.
"""
import sys
from fractions import Fraction
from math import isqrt

BITS = 40
LARGEST = Fraction((2**BITS - 1) * 2**87)
SMALLEST = Fraction(1, 2**128)
TIME_TEXT, DATE_TEXT = " 9:05:07", "21-Dec-2026"
ambiguous = []


def rnd(x):
    x = Fraction(x)
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    k = a.numerator.bit_length() - a.denominator.bit_length() - BITS
    while a / Fraction(2) ** k >= 2**BITS:
        k += 1
    while a / Fraction(2) ** k < 2 ** (BITS - 1):
        k -= 1
    m = a / Fraction(2) ** k
    q = m.numerator // m.denominator
    rest = m - q
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and q % 2 == 1):
        q += 1
    r = q * Fraction(2) ** k
    if r > LARGEST:
        raise OverflowError("205")
    if r < SMALLEST:
        return Fraction(0)
    return sign * r


def add(a, b): return rnd(a + b)
def sub(a, b): return rnd(a - b)
def mul(a, b): return rnd(a * b)
def div(a, b): return rnd(a / b)


def sqrt(x):
    assert x >= 0
    if x == 0:
        return Fraction(0)
    k = (x.numerator.bit_length() - x.denominator.bit_length()) // 2 - BITS
    while True:
        y = x / Fraction(4) ** k
        q = isqrt(y.numerator // y.denominator)
        if q >= 2**BITS:
            k += 1
        elif q < 2 ** (BITS - 1):
            k -= 1
        else:
            break
    half = (Fraction(q) + Fraction(1, 2)) ** 2
    if y > half or (y == half and q % 2 == 1):
        q += 1
    return rnd(q * Fraction(2) ** k)


def real_of_text(text):
    return rnd(Fraction(text))


ONE = Fraction(1)
PROBABILITIES = [rnd(Fraction(p)) for p in (0.95, 0.75, 0.5, 0.25, 0.05)]
Z95, Z75 = rnd(Fraction(1.645)), rnd(Fraction(0.674))


# ---- number text forms -------------------------------------------------------

def expansion(x, cut):
    """12 digits and exponent e of x = d.ddddddddddd * 10^e (digits cut or rounded)."""
    if x == 0:
        return [0] * 12, 0
    a = abs(x)
    e = 0
    while a >= Fraction(10) ** (e + 1):
        e += 1
    while a < Fraction(10) ** e:
        e -= 1
    scaled = a / Fraction(10) ** (e - 11)
    n = scaled.numerator // scaled.denominator
    if not cut and scaled - n >= Fraction(1, 2):
        n += 1
        if n == 10**12:
            n //= 10
            e += 1
    return [int(c) for c in str(n)], e


def keep(digits, e, n):
    """Digits rounded to n significant digits: (digits, e); an empty list is zero."""
    if n < 0:
        return [], e
    if n == 0:
        return ([1], e + 1) if digits[0] >= 5 else ([], e)
    kept = digits[:n]
    if n < len(digits) and digits[n] >= 5:
        i = n - 1
        while i >= 0:
            kept[i] += 1
            if kept[i] < 10:
                break
            kept[i] = 0
            i -= 1
        if i < 0:
            kept = [1] + [0] * (n - 1)
            e += 1
    return kept, e


def digit_at(kept, e, position):
    index = e - position
    return kept[index] if 0 <= index < len(kept) else 0


def fixed_form(x, width, decimals, cut):
    decimals = min(decimals, 11)
    digits, e = expansion(x, cut)
    kept, e = keep(digits, e, min(e + decimals + 1, 11))
    text = "-" if x < 0 else ""
    if not kept or e < 0:
        text += "0"
    else:
        text += "".join(str(digit_at(kept, e, p)) for p in range(e, -1, -1))
    if decimals > 0:
        text += "." + "".join(str(digit_at(kept, e, -p)) for p in range(1, decimals + 1))
    return text.rjust(width)


def exponent_form(x, width, cut):
    f = min(max(width - 7, 1), 10)
    digits, e = expansion(x, cut)
    kept, e = keep(digits, e, f + 1)
    if x == 0:
        e = 0
    kept = kept + [0] * (f + 1 - len(kept))
    text = ("-" if x < 0 else " ") + str(kept[0]) + "." + "".join(map(str, kept[1:]))
    text += "E" + ("-" if e < 0 else "+") + "%02d" % abs(e)
    return text.rjust(width)


NEAR_TEN_THOUSANDTH = rnd(Fraction(1, 10000))


def format_number(x, width, cut):
    w = min(width, 12)
    if x == 0 or (NEAR_TEN_THOUSANDTH < abs(x) < 1000000):
        return fixed_form(x, 1, 11, cut)[:w]
    return exponent_form(x, max(w, 8), cut)


def checked(form, *args):
    a, b = form(*args, True), form(*args, False)
    if a != b:
        ambiguous.append((float(args[0]), a, b))
    return a


def cell(x, width):
    return checked(format_number, x, 7).rjust(width)


# ---- reading the data file ---------------------------------------------------

class Data:
    def __init__(self, data):
        self.data, self.i = data, 0

    def peek(self):
        return self.data[self.i] if self.i < len(self.data) else None

    def at_end(self):
        return self.peek() is None or self.peek() == 26

    def skip_line(self):
        while not self.at_end():
            c = self.data[self.i]
            self.i += 1
            if c == 13:
                if self.peek() == 10:
                    self.i += 1
                return

    def field(self, length):
        out = bytearray()
        while not self.at_end() and self.peek() != 13 and len(out) < length:
            out.append(self.peek())
            self.i += 1
        self.skip_line()
        return bytes(out)

    def number(self):
        while not self.at_end() and self.peek() <= 32:
            self.i += 1
        if self.at_end():
            return Fraction(0)
        out = bytearray()
        while self.peek() is not None and self.peek() > 32:
            out.append(self.peek())
            self.i += 1
        text = out[:64].decode()
        assert valid_number(text), text
        self.skip_line()
        return real_of_text(text)


def valid_number(text):
    import re
    m = re.fullmatch(r" *[+-]?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?", text)
    return m is not None


# ---- the computation ---------------------------------------------------------

def estimate(a, c, b):
    mean = div(add(add(a, c), b), Fraction(3))
    if a == c == b:
        variance = Fraction(0)
    else:
        v = add(mul(a, a), mul(c, c))
        v = add(v, mul(b, b))
        v = sub(v, mul(a, c))
        v = sub(v, mul(a, b))
        v = sub(v, mul(c, b))
        variance = max(div(v, Fraction(18)), Fraction(0))
    sd = sqrt(variance)
    fr = [a]
    for p in PROBABILITIES:
        if a < c < b:
            r = div(sub(b, c), sub(b, a))
            if r <= p:
                fr.append(add(sqrt(mul(mul(sub(ONE, p), sub(b, a)), sub(c, a))), a))
            else:
                fr.append(sub(b, sqrt(mul(mul(sub(b, a), p), sub(b, c)))))
        elif a == c:
            fr.append(sub(b, mul(sqrt(p), sub(b, a))))
        else:
            fr.append(add(mul(sqrt(sub(ONE, p)), sub(b, a)), a))
    fr.append(b)
    return mean, sd, fr


def aggregate(d, mean_sum, sd_sum, variance_sum, sums):
    if d == 1:
        return mean_sum, sd_sum, list(sums)
    s = sqrt(variance_sum)
    m = mean_sum
    ind = [sums[0], sub(m, mul(Z95, s)), sub(m, mul(Z75, s)), m,
           add(mul(Z75, s), m), add(mul(Z95, s), m), sums[6]]
    if d == 0:
        return m, s, ind
    sd = add(mul(sub(sd_sum, s), d), s)
    fr = [sums[0]] + [add(mul(sub(sums[i], ind[i]), d), ind[i]) for i in range(1, 6)] + [sums[6]]
    return m, sd, fr


CRLF = b"\r\n"


def header_fields(project, assessment, units, d):
    return (b"        Project name : " + project + CRLF
            + b"     Assessment name : " + assessment + CRLF
            + b"               Units : " + units + CRLF
            + b"Degree of dependency : " + checked(fixed_form, d, 5, 3).encode() + CRLF)


def name_cell(name):
    return name + b" " * max(36 - len(name), 1)


INPUT_HEADING = b"COMPONENT NAME" + b"MIN.".rjust(31) + b"MODE".rjust(10) + b"MAX.".rjust(10)
OUTPUT_HEADING = (b"COMPONENT NAME" + b"MEAN".rjust(30) + b"S. D.".rjust(9) + b"F100".rjust(8)
                  + b"".join(t.rjust(9) for t in (b"F95", b"F75", b"F50", b"F25", b"F5", b"F0")))


def run(data_bytes, summary_name):
    f = Data(data_bytes)
    f.skip_line()
    project, assessment, units = f.field(60), f.field(60), f.field(20)
    d = f.number()
    out = (b"KAVREN  89.02" + summary_name.rjust(40) + b"   " + TIME_TEXT.encode() + b"   "
           + DATE_TEXT.encode() + CRLF + CRLF + header_fields(project, assessment, units, d)
           + CRLF + b"INPUT:" + b"PARAMETERS".rjust(52) + CRLF + CRLF + INPUT_HEADING + CRLF + CRLF)
    rows, limit = 0, 36
    table = []
    mean_sum = sd_sum = variance_sum = Fraction(0)
    sums = [Fraction(0)] * 7
    uncertain = 0
    while not f.at_end():
        name = f.field(35)
        a, c, b = f.number(), f.number(), f.number()
        if a < c or c < b:
            uncertain += 1
        rows += 1
        if rows > limit:
            out += b"\f" + INPUT_HEADING + CRLF + CRLF
            limit += 42
        out += name_cell(name) + b"".join(cell(v, 10).encode() for v in (a, c, b)) + CRLF
        mean, sd, fr = estimate(a, c, b)
        table.append((name, mean, sd, fr))
        mean_sum = add(mean_sum, mean)
        sd_sum = add(sd_sum, sd)
        variance_sum = add(variance_sum, mul(sd, sd))
        sums = [add(s, x) for s, x in zip(sums, fr)]
    if not table:
        return out + CRLF + CRLF + b"        ***  No Components ***" + CRLF, b""
    if uncertain == 1:
        d = ONE
    if len(table) > 12:
        out += b"\f" + header_fields(project, assessment, units, d)
    else:
        out += CRLF
    out += CRLF + b"OUTPUT:" + b"ESTIMATES".rjust(75) + CRLF + CRLF + OUTPUT_HEADING + CRLF + CRLF
    rows, limit = 0, 36
    for name, mean, sd, fr in table:
        rows += 1
        if rows > limit:
            out += b"\f" + OUTPUT_HEADING + CRLF + CRLF
            limit += 42
        out += name_cell(name) + b"".join(cell(v, 9).encode() for v in [mean, sd] + fr) + CRLF
    m, sd, fr = aggregate(d, mean_sum, sd_sum, variance_sum, sums)
    out += CRLF + name_cell(b"AGGREGATION") + b"".join(cell(v, 9).encode() for v in [m, sd] + fr)
    out += CRLF
    agg = (b"KAVRENAGG89.2" + CRLF + assessment + CRLF
           + checked(exponent_form, m, 16).encode() + checked(exponent_form, sd, 16).encode() + CRLF
           + b"".join(checked(exponent_form, v, 16).encode() + CRLF for v in fr))
    return out, agg


def main():
    for path in sys.argv[1:]:
        base = path[: path.rfind(".")]
        name = base[base.rfind("/") + 1:]
        report, agg = run(open(path, "rb").read(), (name + ".KVL").encode())
        open(base + ".KVL", "wb").write(report)
        open(base + ".AGG", "wb").write(agg)
    for value, a, b in ambiguous:
        print("digits depend on the expansion: %r: %r / %r" % (value, a, b))


if __name__ == "__main__":
    main()
