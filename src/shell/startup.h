#pragma once

#include "console/console.h"
#include "shell/menu_actions.h"

namespace kavren {

// The title screen, the choice of the data file and the main menu, until one of
// the actions takes over or the user ends the program (ProgramEnd).
[[noreturn]] void runTitleAndMenu(Console& console, const MenuActions& actions);

}  // namespace kavren
