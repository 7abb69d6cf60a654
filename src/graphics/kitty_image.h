#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/cga_palette.h"
#include "graphics/framebuffer.h"
#include "graphics/scaled_picture.h"

namespace kavren {

// The most base64 bytes of an image that one escape sequence of the kitty graphics protocol
// may carry; longer images go in several.
inline constexpr std::size_t KittyChunkLength = 4096;

// Where the terminal shows an image of the kitty graphics protocol: the image's id (which
// names it until it is deleted, and replaces an earlier image of that id) and the number
// of character cells, across and down, that it is stretched over from the cursor's cell.
struct KittyPlacement {
    std::uint32_t imageId = 1;
    int columns = 0;
    int rows = 0;
};

// The image as escape sequences of the kitty graphics protocol (the terminal's graphics
// command ESC _ G keys ; payload ESC \): its pixels as 24-bit RGB in the palette's colours,
// zlib-compressed, in base64, in chunks of at most KittyChunkLength bytes (every one but
// the last marked m=1). The first chunk carries the keys: transmit and show, the format,
// size, compression, id and placement, no answers from the terminal and the cursor left
// where it is. Pixels of colour numbers above 3 are not expected.
std::string kittyImage(const IndexedImage& image, const std::array<RgbColour, 4>& palette,
                       const KittyPlacement& placement);

// The framebuffer's 320 x 200 pixels, in the CGA mode 2 colours, as a kitty image.
std::string kittyPicture(const Framebuffer& framebuffer, const KittyPlacement& placement);

// The escape sequence that deletes the kitty image of `imageId`: every placement of it and
// its pixels, without an answer from the terminal.
std::string kittyImageDeletion(std::uint32_t imageId);

}  // namespace kavren
