#pragma once

#include <cstdint>
#include <vector>

namespace kavren {

// One of the four colours of a pixel: 0 is the background, 1 to 3 the colours of the
// palette in force.
using PixelColour = std::uint8_t;

// The 320x200 pixels of the graphics screen, one colour each; x from 0 (left) to 319,
// y from 0 (top) to 199.
class Framebuffer {
  public:
    static constexpr int Width = 320;
    static constexpr int Height = 200;

    Framebuffer();  // all background; throws std::bad_alloc when it cannot be made

    static constexpr bool contains(int x, int y) {
        return x >= 0 && x < Width && y >= 0 && y < Height;
    }
    // The colour at (x, y); background outside the screen.
    PixelColour at(int x, int y) const {
        return contains(x, y) ? pixels_[static_cast<std::size_t>(y * Width + x)] : 0;
    }
    // Sets one pixel; a pixel outside the screen is clipped (nothing happens).
    void set(int x, int y, PixelColour colour) {
        if (contains(x, y)) {
            pixels_[static_cast<std::size_t>(y * Width + x)] = colour & 3;
        }
    }
    void clear();
    // Row y's pixels, left to right (y in range).
    const PixelColour* row(int y) const { return pixels_.data() + y * Width; }

    friend bool operator==(const Framebuffer&, const Framebuffer&) = default;

  private:
    std::vector<PixelColour> pixels_;
};

}  // namespace kavren
