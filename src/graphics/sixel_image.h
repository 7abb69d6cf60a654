#pragma once

#include <array>
#include <string>

#include "graphics/cga_palette.h"
#include "graphics/framebuffer.h"
#include "graphics/scaled_picture.h"

namespace kavren {

// The image as one sixel picture (DEC's sixel graphics, as a VT340 and the terminals that
// follow it draw them): the device control string with square pixels and the image's
// size, a colour register for each of the four palette colours, then bands of six pixel
// rows. Every pixel is painted, the background too, so the picture covers what was under
// it. Pixels of colour numbers above 3 are not expected.
std::string sixelImage(const IndexedImage& image, const std::array<RgbColour, 4>& palette);

// The framebuffer scaled to width x height pixels, in the CGA mode 2 colours, as sixels.
std::string sixelPicture(const Framebuffer& framebuffer, int width, int height);

}  // namespace kavren
