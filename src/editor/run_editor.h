#pragma once

#include <string>

#include "console/console.h"

namespace kavren {

// The assessment editor for `dataFileName`; never returns: every way out ends the program.
[[noreturn]] void runEditor(Console& console, const std::string& dataFileName);

}  // namespace kavren
