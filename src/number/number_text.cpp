#include "number/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "number/decimal_expansion.h"
#include "number/power_tables.h"

namespace kavren {

namespace {

constexpr int MaxDecimals = 11;
// The real nearest to 0.0001 (just below it): formatNumber gives it the exponent form.
constexpr double TenThousandth = 0x1.a36e2eb1c4p-14;

// Longest fixed text: sign, 39 integer digits, point, 11 decimals.
constexpr int TextCapacity = 64;

std::string padded(const char* text, int length, int width) {
    if (width <= length) {
        return std::string(text, length);
    }
    std::string result(width - length, ' ');
    result.append(text, length);
    return result;
}

// "00" to "99": two digits at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The first `count` of the kept digits as characters, first digit first.
void spellDigits(const KeptDigits& kept, int count, char* out) {
    std::uint64_t digits = kept.digits / PowersOfTen[kept.count - count];
    int i = count;
    for (; i >= 2; i -= 2) {
        const std::size_t pair = 2 * static_cast<std::size_t>(digits % 100);
        out[i - 2] = DigitPairs[pair];
        out[i - 1] = DigitPairs[pair + 1];
        digits /= 100;
    }
    if (i == 1) {
        out[0] = static_cast<char>('0' + digits);
    }
}

// The fixed text without leading blanks, or its first `limit` characters; returns the
// length written. d at most 11.
int writeFixed(Real x, int d, char* out, int limit = TextCapacity) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, std::min(expansion.exponent + d + 1, 11));
    // The positions from `top` (0 below one) down to -d as one run of digits: zeros, and
    // the kept digits from position kept.exponent down. Only the part of the run that
    // fits in `limit` is spelled; the point takes one character after the integer part.
    const int top = std::max(kept.exponent, 0);
    const int positions = top + 1 + std::max(d, 0);
    const int sign = expansion.negative ? 1 : 0;
    const int room = limit - sign;
    const int shown = room <= top + 1 ? std::max(room, 0) : std::min(positions, room - 1);
    char run[TextCapacity];
    std::memset(run, '0', static_cast<std::size_t>(positions));
    const int start = top - kept.exponent;  // where the first kept digit stands
    spellDigits(kept, std::clamp(shown - start, 0, kept.count), run + start);

    int length = 0;
    if (sign == 1 && limit > 0) {
        out[length++] = '-';
    }
    const int integerDigits = std::min(top + 1, shown);
    std::memcpy(out + length, run, static_cast<std::size_t>(integerDigits));
    length += integerDigits;
    if (d > 0 && length < limit) {
        out[length++] = '.';
        const int decimals = shown - integerDigits;
        std::memcpy(out + length, run + top + 1, static_cast<std::size_t>(decimals));
        length += decimals;
    }
    return length;
}

// The exponent text (f + 7 characters); f from 1 to 10.
int writeExponent(Real x, int f, char* out) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, f + 1);
    char digits[MaxDecimals];
    spellDigits(kept, kept.count, digits);
    int length = 0;
    out[length++] = expansion.negative ? '-' : ' ';
    out[length++] = digits[0];
    out[length++] = '.';
    for (int i = 1; i <= f; ++i) {
        out[length++] = digits[i];
    }
    out[length++] = 'E';
    out[length++] = kept.exponent < 0 ? '-' : '+';
    const int size = std::abs(kept.exponent);
    out[length++] = static_cast<char>('0' + size / 10);
    out[length++] = static_cast<char>('0' + size % 10);
    return length;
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

std::string formatNumber(Real x, int width) {
    int w = std::min(width, 12);
    const double size = std::fabs(x.toDouble());
    char text[TextCapacity];
    if (size == 0 || (size > TenThousandth && size < 1000000)) {
        // Cut, not rounded, to w characters: only those are written.
        return std::string(text, writeFixed(x, MaxDecimals, text, std::max(w, 0)));
    }
    w = std::max(w, 8);
    return std::string(text, writeExponent(x, fractionDigits(w), text));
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
