#pragma once

#include <cstdint>
#include <string_view>

namespace kavren {

// The control codes that the program's files and screens give a meaning to.
inline constexpr std::uint8_t LineFeed = 10;
inline constexpr std::uint8_t CarriageReturn = 13;
// Ends a text file where it stands, as on the PC.
inline constexpr std::uint8_t EndOfFileMark = 26;
// Every line of the program's files ends so.
inline constexpr std::string_view LineEnd = "\r\n";

}  // namespace kavren
