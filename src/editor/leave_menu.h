#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_end.h"
#include "console/console.h"

namespace kavren {

// What the user does with the assessment when he leaves the pages.
enum class LeaveChoice {
    ReturnToEditing,    // E
    SendToComputation,  // S: save, then compute
    ExitAndSave,        // X
    QuitWithoutSaving,  // Q
};

// The choice of a typed character, in either case; nothing for any other key.
std::optional<LeaveChoice> leaveChoiceOf(std::uint8_t code);

// `Bad key "Z"` for a refused character, upper-cased. A control character that the
// screen would act on instead of showing (bell, backspace, line feed, carriage return:
// Ctrl-G, BackSpace, Ctrl-J, Enter) stands as a blank.
std::string badKeyMessage(std::uint8_t code);

// Clears the editing area and writes the menu.
void drawLeaveMenu(Console& console);

// Waits behind "Select one : " for E, S, X or Q. Any other key shows its "Bad key"
// message and is read again; an extended key is refused as a whole, with the message of
// its zero code (a blank between the quotes) and one bell, so that its scan code can
// never count as a letter.
LeaveChoice readLeaveChoice(Console& console);

// The report of a failed save: the run-time error report's lines (the detail in `charset`,
// the locale's, as file names are spelled) as the console's text.
std::vector<std::string> saveFailureLines(const RuntimeError& error, const LocaleCharset& charset);

// Shows the report of a failed save below the menu, and on the message line that the file
// was not saved, with the bell. The menu stays; the cursor goes back behind "Select one : ".
void showSaveFailure(Console& console, const RuntimeError& error);

// The two lines of a save refused because another program has changed the data file since
// it was loaded ("DEMO.DAT was changed by another program", "since it was loaded. X or S
// again saves over it."), or has made it (`made`) since editing a new one began.
std::vector<std::string> changedOnDiskLines(std::string_view fileName, bool made);

// Shows them as a failed save is shown: below the menu, with "File not saved - edits kept"
// on the message line and the bell.
void showChangedOnDisk(Console& console, std::string_view fileName, bool made);

}  // namespace kavren
