#pragma once

// The number texts as the program wrote them before their digits were spelled straight from
// the significand: kept unchanged, so that the tests can hold today's texts to them byte for
// byte over any number of values.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "number/power_tables.h"
#include "number/real.h"

namespace kavren::test::reference {

struct DecimalExpansion {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

struct KeptDigits {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

using Wide = WideUnsigned;

inline constexpr std::uint64_t TwelveDigits = 1000000000000;  // 10^12

inline DecimalExpansion expandDecimal(Real x) {
    const double value = x.toDouble();
    if (value == 0) {
        return {};
    }
    // value = m * 2^k with 2^39 <= m < 2^40, and 2^e2 <= |value| < 2^(e2+1).
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int e2 = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    const std::uint64_t m =
        ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) >> 13;
    const int k = e2 - 39;

    // floor(e2 * log10 2): the decimal exponent or one less.
    int exponent = (e2 * 78913) >> 18;
    const int scale = 11 - exponent;

    // y = |value| * 10^scale lies in [10^11, 10^13); take its integer part and
    // whether its fraction is at least one half.
    std::uint64_t y;
    bool roundUp;
    if (scale >= 0) {
        // |value| * 10^scale = m * 5^scale * 2^(k + scale)
        const Wide power = PowersOfFive[scale];
        const Wide low = static_cast<Wide>(m) * static_cast<std::uint64_t>(power);
        const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(power >> 64);
        const int shift = -(k + scale);
        if (shift <= 0) {
            y = static_cast<std::uint64_t>(((high << 64) + low) << -shift);
            roundUp = false;
        } else if (shift < 64) {
            const Wide product = (high << 64) + low;  // small enough here to fit
            y = static_cast<std::uint64_t>(product >> shift);
            roundUp = ((product >> (shift - 1)) & 1) != 0;
        } else {
            const Wide upper = high + (low >> 64);  // the product shifted right by 64
            y = static_cast<std::uint64_t>(upper >> (shift - 64));
            roundUp = shift - 1 >= 64 ? ((upper >> (shift - 1 - 64)) & 1) != 0
                                      : ((low >> (shift - 1)) & 1) != 0;
        }
    } else {
        // |value| / 10^p = (m * 2^(k - p)) / 5^p, and k >= p in this range.
        const int p = -scale;
        const std::uint64_t five = static_cast<std::uint64_t>(PowersOfFive[p]);
        const Wide dividend = static_cast<Wide>(m) << (k - p);
        y = static_cast<std::uint64_t>(dividend / five);
        const auto remainder = static_cast<std::uint64_t>(dividend - static_cast<Wide>(y) * five);
        roundUp = 2 * remainder >= five;
    }
    if (y >= TwelveDigits) {
        roundUp = y % 10 >= 5;
        y /= 10;
        ++exponent;
    }
    if (roundUp && ++y == TwelveDigits) {
        y = TwelveDigits / 10;
        ++exponent;
    }
    return {y, exponent, value < 0};
}

inline KeptDigits keepDigits(const DecimalExpansion& expansion, int n) {
    if (n < 0) {
        return {0, 0, expansion.exponent};
    }
    if (n == 0) {
        if (expansion.digits / PowersOfTen[11] >= 5) {
            return {1, 1, expansion.exponent + 1};
        }
        return {0, 0, expansion.exponent};
    }
    if (n > 11) {
        n = 11;
    }
    std::uint64_t kept = expansion.digits / PowersOfTen[12 - n];
    const std::uint64_t next = expansion.digits / PowersOfTen[11 - n] % 10;
    int exponent = expansion.exponent;
    if (next >= 5 && ++kept == PowersOfTen[n]) {
        kept = PowersOfTen[n - 1];
        ++exponent;
    }
    return {kept, n, exponent};
}

inline constexpr int MaxDecimals = 11;
// The real nearest to 0.0001 (just below it): formatNumber gives it the exponent form.
inline constexpr double TenThousandth = 0x1.a36e2eb1c4p-14;

// Longest fixed text: sign, 39 integer digits, point, 11 decimals.
inline constexpr int TextCapacity = 64;

inline std::string padded(const char* text, int length, int width) {
    if (width <= length) {
        return std::string(text, length);
    }
    std::string result(width - length, ' ');
    result.append(text, length);
    return result;
}

// "00" to "99": two digits at a time.
inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The first `count` of the kept digits as characters, first digit first.
inline void spellDigits(const KeptDigits& kept, int count, char* out) {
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
inline int writeFixed(Real x, int d, char* out, int limit = TextCapacity) {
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
inline int writeExponent(Real x, int f, char* out) {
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

inline int fractionDigits(int width) {
    return std::clamp(width - 7, 1, 10);
}

inline std::string fixedForm(Real x, int width, int decimals) {
    char text[TextCapacity];
    // Far below 0 a decimals count only empties the digits.
    const int length = writeFixed(x, std::clamp(decimals, -64, MaxDecimals), text);
    return padded(text, length, width);
}

inline std::string exponentForm(Real x, int width) {
    char text[TextCapacity];
    const int length = writeExponent(x, fractionDigits(width), text);
    return padded(text, length, width);
}

inline std::string formatNumber(Real x, int width) {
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

inline std::string wholeNumberText(std::int64_t value, int width) {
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

}  // namespace kavren::test::reference
