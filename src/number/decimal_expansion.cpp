#include "number/decimal_expansion.h"

#include <array>
#include <bit>

#include "number/power_tables.h"

namespace kavren {

namespace {

using Wide = WideUnsigned;

}  // namespace

DecimalExpansion expandDecimal(Real x) {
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
        // |value| * 10^scale = m * 5^scale * 2^(k + scale); 5^scale fits 64 bits up to 27,
        // which takes in every real from about 10^-16 on in one product.
        const Wide power = PowersOfFive[scale];
        const Wide low = static_cast<Wide>(m) * static_cast<std::uint64_t>(power);
        const int shift = -(k + scale);
        if (scale <= FiveInOneWord && shift > 0) {
            y = static_cast<std::uint64_t>(low >> shift);
            roundUp = ((low >> (shift - 1)) & 1) != 0;
        } else if (shift <= 0) {
            const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(power >> 64);
            y = static_cast<std::uint64_t>(((high << 64) + low) << -shift);
            roundUp = false;
        } else if (shift < 64) {
            const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(power >> 64);
            const Wide product = (high << 64) + low;  // small enough here to fit
            y = static_cast<std::uint64_t>(product >> shift);
            roundUp = ((product >> (shift - 1)) & 1) != 0;
        } else {
            const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(power >> 64);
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
    y = twelveDigits(y, roundUp, exponent);
    return {y, exponent, value < 0};
}

KeptDigits keepDigits(const DecimalExpansion& expansion, int n) {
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
    // One division: the kept digits and the dropped ones, half up on the dropped.
    const std::uint64_t unit = PowersOfTen[12 - n];
    std::uint64_t kept = expansion.digits / unit;
    const std::uint64_t dropped = expansion.digits - kept * unit;
    int exponent = expansion.exponent;
    if (2 * dropped >= unit && ++kept == PowersOfTen[n]) {
        kept = PowersOfTen[n - 1];
        ++exponent;
    }
    return {kept, n, exponent};
}

}  // namespace kavren
