#include "graphics/framebuffer.h"

#include <algorithm>

namespace kavren {

Framebuffer::Framebuffer() : pixels_(static_cast<std::size_t>(Width * Height), 0) {}

void Framebuffer::clear() {
    std::fill(pixels_.begin(), pixels_.end(), PixelColour{0});
}

}  // namespace kavren
