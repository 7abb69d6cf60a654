#pragma once

#include <functional>
#include <string>

#include "console/console.h"

namespace kavren {

// Where the main menu hands the chosen data file on. Neither action returns: each
// ends the program itself.
struct MenuActions {
    std::function<void(Console&, const std::string&)> runEditor;
    std::function<void(Console&, const std::string&)> runComputation;
    // The editor on the assessment kept in a recovery file: the data file's name, then the
    // recovery file's.
    std::function<void(Console&, const std::string&, const std::string&)> runRecoveredEditor;
};

}  // namespace kavren
