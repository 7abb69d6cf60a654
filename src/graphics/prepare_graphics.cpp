#include "graphics/prepare_graphics.h"

namespace kavren {

bool prepareGraphics(GraphicsScreen& screen) {
    return screen.prepare();
}

}  // namespace kavren
