#pragma once

#include "graphics/graphics_screen.h"

namespace kavren {

// Makes the CGA driver known to the graphics screen, so that opening it later needs no
// driver file. False only when the screen's framebuffer cannot be made (no memory).
bool prepareGraphics(GraphicsScreen& screen);

}  // namespace kavren
