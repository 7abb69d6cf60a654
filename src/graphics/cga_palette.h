#pragma once

#include <array>
#include <cstdint>

namespace kavren {

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// The CGA driver's mode 2 (320 x 200, four colours) shows its pixel colours 0 to 3 as
// black (the background), green, red and brown: the adapter's first palette at low
// intensity.
inline constexpr std::array<RgbColour, 4> CgaMode2Palette = {
    RgbColour{0x00, 0x00, 0x00}, RgbColour{0x00, 0xAA, 0x00}, RgbColour{0xAA, 0x00, 0x00},
    RgbColour{0xAA, 0x55, 0x00}};

// The same colours as PC text colours (for showing the picture as characters).
inline constexpr std::array<int, 4> CgaMode2TextColours = {0, 2, 4, 6};

}  // namespace kavren
