#pragma once

#include <ctime>  // IWYU pragma: keep (struct timespec below must be the system's, not a new one)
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

// When a recovery file was last changed, as the notice shows it: "21-Dec-2026 9:05:07", in
// local time.
std::string writtenText(const struct timespec& written);

// When a recovery file lies beside `dataFileName` (see findRecoveryFile), a notice names it
// and says that it holds unsaved changes from an earlier run, and when it is older than the
// data file's last change, says so with its date and time; then it waits for a key: R hands
// both names to `actions.runRecoveredEditor`, D removes the file, any other key keeps it.
// When the recovery file cannot be read for R, or removed for D, the notice says why and
// waits for a key; the file is then kept and the program goes on. Returns whether the notice
// was shown; the window then needs drawing again. Without a recovery file nothing is shown.
bool offerRecovery(Console& console, const std::string& dataFileName, const MenuActions& actions);

}  // namespace kavren
