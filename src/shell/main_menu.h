#pragma once

#include <string>

#include "console/console.h"
#include "shell/menu_actions.h"

namespace kavren {

// The menu below the highlighted name of a valid data file: E edit, S send to the
// computation, Q quit. Returns only if an action returns.
void runMainMenu(Console& console, const std::string& dataFileName, const MenuActions& actions);

}  // namespace kavren
