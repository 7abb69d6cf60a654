#pragma once

#include <functional>
#include <string>

#include "console/console.h"

namespace kavren {

// Where the main menu hands the chosen data file on. No action returns, except that the
// recovered editor does when the recovery file cannot be read: each ends the program itself.
struct MenuActions {
    std::function<void(Console&, const std::string&)> runEditor;
    std::function<void(Console&, const std::string&)> runComputation;
    // The editor on the assessment kept in a recovery file: the data file's name, then the
    // recovery file's. Returns, with a code as loadRecoveryFile gives, only when the recovery
    // file cannot be read, before anything is shown.
    std::function<int(Console&, const std::string&, const std::string&)> runRecoveredEditor;
};

}  // namespace kavren
