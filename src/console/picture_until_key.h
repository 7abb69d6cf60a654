#pragma once

#include <functional>
#include <string_view>

#include "console/console.h"
#include "graphics/graphics_screen.h"

namespace kavren {

// What the text screen shows while the graphics screen is being opened, and keeps when it
// cannot be.
inline constexpr std::string_view GraphicsNotInstalled =
    "CGA compatible graphics not installed.  Any key to continue...";

// Shows on the graphics screen what `draw` draws there, until one key press (an extended key
// taken whole). The notice that the graphics screen is not installed is written on the text
// screen first, and stays there for the key when the graphics screen cannot be opened.
// Afterwards the text screen is restored, cleared in the start-up colours; so it is too when
// Ctrl-Break or a signal ends the program while the picture is shown (ProgramEnd goes on).
void showPictureUntilKey(Console& console, const std::function<void(GraphicsScreen&)>& draw);

}  // namespace kavren
