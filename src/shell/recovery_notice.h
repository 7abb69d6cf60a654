#pragma once

#include <string>

#include "console/console.h"
#include "shell/menu_actions.h"

namespace kavren {

// The choice the recovery notice offers.
enum class RecoveryChoice {
    Open,    // R: the recovered assessment in the editor
    Delete,  // D: remove the recovery file and go on
    Keep,    // any other key: go on and keep it
};

RecoveryChoice recoveryChoiceOf(const KeyPress& press);

// When a recovery file lies beside `dataFileName`, a notice names it and says that it holds
// unsaved changes from an earlier run, and waits for a key: R hands both names to
// `actions.runRecoveredEditor` (which does not return), D removes the file (a failure is a
// run-time error), any other key keeps it. Returns whether the notice was shown; the window
// then needs drawing again. Without a recovery file nothing is shown.
bool offerRecovery(Console& console, const std::string& dataFileName, const MenuActions& actions);

}  // namespace kavren
