#pragma once

#include <string_view>

#include "console/console.h"

namespace kavren {

// The longest message; a longer one is cut.
inline constexpr std::size_t MaxMessageLength = 40;

// Shows `message` on the message line of the editing area, alone on the row: centred,
// blinking black letters on light grey with two blanks on either side, and sounds the
// bell. Returns at once; the message stays until the row is cleared. Leaves the cursor
// behind the block and the colours black on light grey, not blinking.
void showMessage(Console& console, std::string_view message);

}  // namespace kavren
