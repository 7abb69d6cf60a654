#include "graphics/prepare_graphics.h"

namespace kavren {

// Until the graphics screen exists, there is nothing that could fail to be made.
bool prepareGraphics() {
    return true;
}

}  // namespace kavren
