#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

// Reference arithmetic for the tests: quad precision holds every exact product of two
// reals and rounds a sum or quotient finely enough that one more rounding to 40 bits is
// still correct, so the quad result is rounded to 40 bits here bit by bit.
namespace kavren::test {

using Quad = __float128;

inline constexpr double Smallest = 0x1p-128;
inline constexpr double Largest = 0x1.fffffffffep126;

// The quad value rounded to 40 significant bits, ties to even, as a double (no range
// limits applied). The value must lie well inside the double range.
inline double roundQuadTo40(Quad q) {
    unsigned __int128 bits;
    std::memcpy(&bits, &q, sizeof bits);
    const bool negative = (bits >> 127) != 0;
    const int biased = static_cast<int>((bits >> 112) & 0x7fff);
    if (biased == 0) {
        return negative ? -0.0 : 0.0;
    }
    unsigned __int128 significand = (bits & ((static_cast<unsigned __int128>(1) << 112) - 1)) |
                                    (static_cast<unsigned __int128>(1) << 112);
    constexpr int drop = 113 - 40;
    const unsigned __int128 rest = significand & ((static_cast<unsigned __int128>(1) << drop) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    auto kept = static_cast<std::uint64_t>(significand >> drop);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    const double size = std::ldexp(static_cast<double>(kept), biased - 16383 - 39);
    return negative ? -size : size;
}

// A random real: 40-bit significand, binary exponent of its leading bit in [low, high].
inline double randomReal(std::mt19937_64& random, int low, int high, bool allowNegative = true) {
    const std::uint64_t m = (std::uint64_t{1} << 39) | (random() & ((std::uint64_t{1} << 39) - 1));
    const int exponent = std::uniform_int_distribution<int>(low, high)(random);
    const double size = std::ldexp(static_cast<double>(m), exponent - 39);
    return allowNegative && (random() & 1) != 0 ? -size : size;
}

// Whether a double is exactly a 40-bit value.
inline bool hasFortyBits(double value) {
    return (std::bit_cast<std::uint64_t>(value) & ((std::uint64_t{1} << 13) - 1)) == 0;
}

}  // namespace kavren::test
