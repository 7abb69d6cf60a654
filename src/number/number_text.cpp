#include "number/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "number/decimal_expansion.h"
#include "number/digit_pairs.h"
#include "number/power_tables.h"

namespace kavren {

namespace {

constexpr int MaxDecimals = 11;
// The real nearest to 0.0001 (just below it): formatNumber gives it the exponent form.
constexpr double TenThousandth = 0x1.a36e2eb1c4p-14;

// Room for any text and the fixed-size copies that make it: the longest fixed text is a sign,
// 39 integer digits, the point and 11 decimals.
constexpr int TextCapacity = 64;

std::string padded(const char* text, int length, int width) {
    if (width <= length) {
        return std::string(text, length);
    }
    std::string result(width - length, ' ');
    result.append(text, length);
    return result;
}

void writePair(char* out, std::uint32_t value) {
    std::memcpy(out, &DigitPairs[2 * static_cast<std::size_t>(value)], 2);
}

// Four decimal digits of a value below 10^4, leading zeros included.
void writeFour(char* out, std::uint32_t value) {
    writePair(out, value / 100);
    writePair(out + 2, value % 100);
}

// The kept digits in a run of zeros: 12 places spelled (the digits right-aligned, zeros in
// front), then zeros, so that any part of a fixed or exponent text is copied out of it in
// one fixed-size piece. The digits are spelled four at a time in 32 bits, where a division
// by a constant is a multiplication.
class DigitRun {
  public:
    explicit DigitRun(const KeptDigits& kept) {
        std::memset(run_, '0', sizeof run_);
        const auto high = static_cast<std::uint32_t>(kept.digits / 100000000);  // below 10^4
        const auto low = static_cast<std::uint32_t>(kept.digits % 100000000);
        writeFour(run_, high);
        writeFour(run_ + 4, low / 10000);
        writeFour(run_ + 8, low % 10000);
        digits_ = run_ + Spelled - kept.count;
    }
    // The first kept digit: 12 - count zeros stand before it, and after the last one zeros
    // to the run's end.
    const char* digits() const { return digits_; }

  private:
    static constexpr int Spelled = 12;
    char run_[Spelled + 68];
    const char* digits_;
};

// The whole fixed text without leading blanks: sign, the integer part, and for d > 0 the
// point and d decimals (d at most 11); the kept digits stand from the position of their
// exponent down, zeros everywhere else. Returns the length written; up to TextCapacity
// bytes of `out` may be written.
int writeFixed(Real x, int d, char* out) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, std::min(expansion.exponent + d + 1, 11));
    const DigitRun run(kept);
    const int sign = expansion.negative ? 1 : 0;
    out[0] = '-';
    char* text = out + sign;
    // Fixed-size copies (the run and `out` have room for them) where the text needs fewer.
    if (kept.exponent >= 0) {
        // The integer part is the run's first exponent + 1 characters (at most 39); the
        // decimals are the next d.
        const int integerDigits = kept.exponent + 1;
        std::memcpy(text, run.digits(), 40);
        if (d <= 0) {
            return sign + integerDigits;
        }
        text[integerDigits] = '.';
        std::memcpy(text + integerDigits + 1, run.digits() + integerDigits, 12);
        return sign + integerDigits + 1 + d;
    }
    // Below one: "0." and the decimals, which begin with -exponent - 1 zeros (all of them
    // zeros when no digit is kept), taken from the zeros before the run's digits.
    text[0] = '0';
    if (d <= 0) {
        return sign + 1;
    }
    text[1] = '.';
    if (kept.count == 0) {
        std::memset(text + 2, '0', 12);
    } else {
        std::memcpy(text + 2, run.digits() + kept.exponent + 1, 12);
    }
    return sign + 2 + d;
}

// The eleven digits of a value below 10^11, leading zeros included: three, then eight in
// 32 bits.
void writeEleven(char* out, std::uint64_t value) {
    const auto high = static_cast<std::uint32_t>(value / 100000000);  // below 1000
    const auto low = static_cast<std::uint32_t>(value - std::uint64_t{high} * 100000000);
    out[0] = static_cast<char>('0' + high / 100);
    writePair(out + 1, high % 100);
    writeFour(out + 3, low / 10000);
    writeFour(out + 7, low % 10000);
}

// The fixed text of formatNumber (11 decimals) for 0 and for 10^-4 < |x| < 10^6, cut to its
// first `limit` characters: the same digits as writeFixed, straight from the significand.
// |x| = m * 2^(e2 - 39) times 10^scale is one product of m and 5^scale (below 2^78) shifted
// right (by 14 to 37 places here): its twelve digits rounded half up, then the kept digits
// (11, fewer below 0.1) rounded half up from those twelve. Up to 21 bytes of `out` may be
// written.
int writeReportFixed(Real x, int limit, char* out) {
    const double value = x.toDouble();
    std::uint64_t kept = 0;
    int exponent = 0;
    int count = 11;
    if (value != 0) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        const int e2 = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
        const std::uint64_t m =
            ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >> 13;
        exponent = (e2 * 78913) >> 18;  // floor(e2 * log10 2): the exponent or one less
        const int scale = 11 - exponent;
        const int shift = 39 - e2 - scale;
        const auto product =
            static_cast<WideUnsigned>(m) * static_cast<std::uint64_t>(PowersOfFive[scale]);
        const std::uint64_t y = twelveDigits(static_cast<std::uint64_t>(product >> shift),
                                             ((product >> (shift - 1)) & 1) != 0, exponent);
        // Half up on the dropped digits: one division, by 10 from 0.1 on.
        count = std::min(exponent + 12, 11);
        if (count == 11) {
            kept = (y + 5) / 10;
        } else {
            const std::uint64_t unit = PowersOfTen[12 - count];
            kept = (y + unit / 2) / unit;
        }
        if (kept == PowersOfTen[count]) {
            kept = PowersOfTen[count - 1];
            ++exponent;
        }
    }
    // The digits from the place of the integer part's first (10^0 below one) down to
    // 10^-11: zeros, and the kept digits from their exponent down.
    const int top = std::max(exponent, 0);
    char run[24];
    std::memset(run, '0', sizeof run);
    writeEleven(run + top - exponent + count - 11, kept);
    const int sign = value < 0 ? 1 : 0;
    out[0] = '-';
    char* text = out + sign;
    std::memcpy(text, run, 8);  // top + 1 digits, at most 7
    text[top + 1] = '.';
    std::memcpy(text + top + 2, run + top + 1, 12);  // 11 decimals
    return std::min(sign + top + 2 + MaxDecimals, limit);
}

// The exponent text (f + 7 characters); f from 1 to 10.
int writeExponent(Real x, int f, char* out) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, f + 1);
    const DigitRun run(kept);
    out[0] = expansion.negative ? '-' : ' ';
    out[1] = run.digits()[0];
    out[2] = '.';
    std::memcpy(out + 3, run.digits() + 1, 12);
    char* end = out + 3 + f;
    end[0] = 'E';
    end[1] = kept.exponent < 0 ? '-' : '+';
    writePair(end + 2, static_cast<std::uint32_t>(std::abs(kept.exponent)));
    return f + 7;
}

int fractionDigits(int width) {
    return std::clamp(width - 7, 1, 10);
}

}  // namespace

std::string fixedForm(Real x, int width, int decimals) {
    char text[TextCapacity];
    // Far below 0 a decimals count only empties the digits.
    const int length = writeFixed(x, std::clamp(decimals, -64, MaxDecimals), text);
    return padded(text, length, width);
}

std::string exponentForm(Real x, int width) {
    char text[TextCapacity];
    const int length = writeExponent(x, fractionDigits(width), text);
    return padded(text, length, width);
}

int writeNumberBefore(char* end, Real x, int width) {
    int w = std::min(width, 12);
    const double size = std::fabs(x.toDouble());
    if (size == 0 || (size > TenThousandth && size < 1000000)) {
        // Cut, not rounded, to w characters: its length whatever its digits.
        const int length = std::max(w, 0);
        writeReportFixed(x, length, end - length);
        return length;
    }
    w = std::max(w, 8);
    const int f = fractionDigits(w);
    return writeExponent(x, f, end - (f + 7));
}

std::string formatNumber(Real x, int width) {
    char text[TextCapacity];
    char* end = text + TextCapacity - NumberOverrun;  // after the longest text, 12 characters
    const int length = writeNumberBefore(end, x, width);
    return std::string(end - length, length);
}

std::string wholeNumberText(std::int64_t value, int width) {
    char text[24];
    char* end = text + sizeof text;
    char* start = end;
    std::uint64_t size = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                   : static_cast<std::uint64_t>(value);
    do {
        *--start = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size != 0);
    if (value < 0) {
        *--start = '-';
    }
    return padded(start, static_cast<int>(end - start), width);
}

}  // namespace kavren
