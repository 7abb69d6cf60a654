#pragma once

#include <cstdint>

#include "number/real.h"

namespace kavren {

// A real as d.ddddddddddd x 10^exponent: twelve digits, correctly rounded (half up)
// from the exact binary value. Zero is twelve zeros with exponent 0.
struct DecimalExpansion {
    std::uint64_t digits = 0;  // 10^11 <= digits < 10^12, or 0 for zero
    int exponent = 0;          // the power of ten of the first digit
    bool negative = false;
};

DecimalExpansion expandDecimal(Real x);

inline constexpr std::uint64_t TwelveDigits = 1000000000000;  // 10^12

// The integer part y (10^11 <= y < 10^13) of a real scaled by a power of ten, rounded half
// up to twelve digits (`roundUp`: what follows y is at least one half): a thirteenth digit or
// a carry past the twelfth moves `exponent` up by one.
inline std::uint64_t twelveDigits(std::uint64_t y, bool roundUp, int& exponent) {
    if (y >= TwelveDigits) {
        roundUp = y % 10 >= 5;
        y /= 10;
        ++exponent;
    }
    if (roundUp && ++y == TwelveDigits) {
        y = TwelveDigits / 10;
        ++exponent;
    }
    return y;
}

// The first `count` significant digits of an expansion after rounding half up on its
// twelve digits; a carry out of the first digit leaves 1 and zeros, one place higher.
// The digits stand for the positions 10^exponent down to 10^(exponent-count+1).
struct KeptDigits {
    std::uint64_t digits = 0;
    int count = 0;  // 0 when no digit remains
    int exponent = 0;
};

// Keeps n significant digits, n at most 11; for n = 0 a single 1 one place higher may
// remain, for n below 0 nothing does.
KeptDigits keepDigits(const DecimalExpansion& expansion, int n);

}  // namespace kavren
