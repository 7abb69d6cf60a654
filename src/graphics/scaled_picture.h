#pragma once

#include <vector>

#include "graphics/framebuffer.h"

namespace kavren {

// An image of palette colour numbers, row by row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<PixelColour> pixels;

    PixelColour at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

// The framebuffer stretched to width x height pixels (each at least 1). Target pixel
// (x, y) stands for the framebuffer pixels from x * 320 / width up to (x + 1) * 320 / width
// (at least one) across, and likewise down, and takes the highest colour number among
// them: enlarging repeats pixels, shrinking keeps every line that is drawn.
IndexedImage scaledPicture(const Framebuffer& framebuffer, int width, int height);

}  // namespace kavren
