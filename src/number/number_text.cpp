#include "number/number_text.h"

#include <algorithm>
#include <cmath>

#include "number/decimal_expansion.h"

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

// The kept digits as characters, first digit first.
int spellDigits(const KeptDigits& kept, char* out) {
    std::uint64_t digits = kept.digits;
    for (int i = kept.count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    return kept.count;
}

// The fixed text without leading blanks; returns its length. d at most 11.
int writeFixed(Real x, int d, char* out) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, std::min(expansion.exponent + d + 1, 11));
    char digits[MaxDecimals];
    spellDigits(kept, digits);
    const int first = kept.exponent;  // position of digits[0]
    const int last = kept.exponent - kept.count + 1;
    auto digitAt = [&](int position) {
        return position <= first && position >= last ? digits[first - position] : '0';
    };

    int length = 0;
    if (expansion.negative) {
        out[length++] = '-';
    }
    if (kept.exponent < 0) {
        out[length++] = '0';
    } else {
        for (int position = kept.exponent; position >= 0; --position) {
            out[length++] = digitAt(position);
        }
    }
    if (d > 0) {
        out[length++] = '.';
        for (int position = -1; position >= -d; --position) {
            out[length++] = digitAt(position);
        }
    }
    return length;
}

// The exponent text (f + 7 characters); f from 1 to 10.
int writeExponent(Real x, int f, char* out) {
    const DecimalExpansion expansion = expandDecimal(x);
    const KeptDigits kept = keepDigits(expansion, f + 1);
    char digits[MaxDecimals];
    spellDigits(kept, digits);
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
        // Cut, not rounded, to w characters.
        const int length = writeFixed(x, MaxDecimals, text);
        return std::string(text, std::clamp(w, 0, length));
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
