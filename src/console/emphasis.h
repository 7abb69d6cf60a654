#pragma once

#include "console/console.h"

namespace kavren {

// The two colour schemes of every screen: emphasis is black on light grey
// (input fields, title boxes, frame rows); normal text is bright white on black.
void emphasisOn(Console& console);
void emphasisOff(Console& console);

}  // namespace kavren
