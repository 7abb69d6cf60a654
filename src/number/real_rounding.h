#pragma once

#include <cstdint>

namespace kavren {

// Limits of the real type: 40-bit significands m * 2^k with 2^39 <= m < 2^40.
inline constexpr int SignificandBits = 40;
inline constexpr double SmallestReal = 0x1p-128;
inline constexpr double LargestReal = 0x1.fffffffffep126;  // (2^40 - 1) * 2^87

// The value m * 2^exponent2 (plus a positive amount below its last bit when `sticky`)
// rounded to 40 significant bits, ties to even, as an exact double. m must not be 0 and
// the result must be a normal double; the range of the real type is not checked.
double roundToSignificand(std::uint64_t m, int exponent2, bool sticky);

}  // namespace kavren
