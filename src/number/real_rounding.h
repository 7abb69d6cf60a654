#pragma once

#include <bit>
#include <cstdint>

namespace kavren {

// Limits of the real type: 40-bit significands m * 2^k with 2^39 <= m < 2^40.
inline constexpr int SignificandBits = 40;
inline constexpr double SmallestReal = 0x1p-128;
inline constexpr double LargestReal = 0x1.fffffffffep126;  // (2^40 - 1) * 2^87

// A double has 53 significant bits; the real keeps the upper 40 of them.
inline constexpr int DroppedBits = 53 - SignificandBits;
inline constexpr std::uint64_t DroppedMask = (std::uint64_t{1} << DroppedBits) - 1;
inline constexpr std::uint64_t DroppedHalf = std::uint64_t{1} << (DroppedBits - 1);

// Whether a double lies halfway between two reals: the one case where rounding it again
// needs to know where the exact value it stands for lies.
inline bool onMidpoint(double value) {
    return (std::bit_cast<std::uint64_t>(value) & DroppedMask) == DroppedHalf;
}

// A double that is not on a midpoint, rounded to the nearest 40-bit significand: dropped
// bits above the half carry into the kept ones (and on into the exponent), those below it
// do not.
inline double roundedOffMidpoint(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    return std::bit_cast<double>((bits + (DroppedHalf - 1)) & ~DroppedMask);
}

// The value m * 2^exponent2 (plus a positive amount below its last bit when `sticky`)
// rounded to 40 significant bits, ties to even, as an exact double. m must not be 0 and
// the result must be a normal double; the range of the real type is not checked.
double roundToSignificand(std::uint64_t m, int exponent2, bool sticky);

}  // namespace kavren
