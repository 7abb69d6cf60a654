#pragma once

#include <array>
#include <cstdint>

namespace kavren {

// Exact powers for the decimal conversions in both directions.
using WideUnsigned = unsigned __int128;

// 10^0 .. 10^19, all that fit 64 bits.
inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// 5^0 .. 5^55, the largest below 2^128.
inline constexpr std::array<WideUnsigned, 56> PowersOfFive = [] {
    std::array<WideUnsigned, 56> powers{};
    WideUnsigned power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// The largest exponent whose power of five fits a word with its top bit clear.
inline constexpr int FiveInOneWord = 27;  // 5^27 < 2^63 < 5^28

}  // namespace kavren
