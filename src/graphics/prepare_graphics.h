#pragma once

namespace kavren {

// Makes the graphics screen's driver known, so that opening the screen later needs no
// driver file. False when the graphics screen cannot be made.
bool prepareGraphics();

}  // namespace kavren
