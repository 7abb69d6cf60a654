/*
 * Tells the user about a recovery file found beside the data file and carries out the choice made.
 * offerRecovery looks for the file, draws the notice, maps one key press to a choice and acts on
 * it. Opening ends the program through ProgramEnd once the editor has run; the other paths return,
 * so the caller goes on. A failed opening or deletion is reported on the rows below the notice.
 */
#include "shell/recovery_notice.h"

#include <ctime>

#include "base/clock.h"
#include "base/program_end.h"
#include "base/upper_case.h"
#include "console/emphasis.h"
#include "data/recovery_file.h"
#include "number/date_time_text.h"

namespace kavren {

namespace {

std::string withoutLeadingBlanks(std::string text) {
    // A text of blanks only gives npos, and erasing that many characters leaves it empty.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

void drawNotice(Console& console, const std::string& dataFileName, const FoundRecovery& found) {
    console.clearWindow();
    console.moveCursor(10, 8);
    emphasisOn(console);
    console.write("   " + found.name + "   ");
    emphasisOff(console);
    console.moveCursor(10, 10);
    console.write("holds unsaved changes to " + dataFileName + " from an earlier run.");
    // The warning takes row 11, which is otherwise left empty, so the choices below keep their
    // rows either way.
    if (found.olderThanDataFile) {
        console.moveCursor(10, 11);
        console.write("Written " + writtenText(found.written) +
                      ", before the data file's last change.");
    }
    console.moveCursor(14, 13);
    console.write("R = Open the recovered assessment in the editor");
    console.moveCursor(14, 15);
    console.write("D = Delete the recovery file and go on");
    console.moveCursor(14, 17);
    console.write("Any other key = Go on and keep it");
    console.moveCursor(10, 20);
    console.write("Select one : ");
}

// Says below the notice why the choice could not be carried out, and waits for a key.
void showProblem(Console& console, const std::string& what, int problem) {
    console.moveCursor(10, 22);
    console.write(what + ": " + recoveryProblemText(problem) + ".\a");
    console.moveCursor(10, 23);
    console.write("Any key to go on ...");
    console.readKeyPress();
}

}  // namespace

std::string writtenText(const struct timespec& written) {
    const std::time_t seconds = written.tv_sec;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // struct tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    const ClockReading at{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
    return withoutLeadingBlanks(dateText(at)) + " " + withoutLeadingBlanks(timeText(at));
}

RecoveryChoice recoveryChoiceOf(const KeyPress& press) {
    if (press.extended) {
        return RecoveryChoice::Keep;  // an extended key is taken whole: its scan code is no letter
    }
    // Folding to upper case first makes r and d work like R and D.
    switch (upperCase(press.code)) {
        case 'R':
            return RecoveryChoice::Open;
        case 'D':
            return RecoveryChoice::Delete;
        default:
            return RecoveryChoice::Keep;
    }
}

bool offerRecovery(Console& console, const std::string& dataFileName, const MenuActions& actions) {
    const std::optional<FoundRecovery> recovery = findRecoveryFile(dataFileName);
    if (!recovery) {
        return false;
    }
    drawNotice(console, dataFileName, *recovery);
    switch (recoveryChoiceOf(console.readKeyPress())) {
        case RecoveryChoice::Open:
            console.clearWindow();
            // A result other than 0 is the reason the file could not be read. With 0 the editor
            // has run, and control must not return to the caller.
            if (const int problem =
                    actions.runRecoveredEditor(console, dataFileName, recovery->name)) {
                // Nothing was loaded: the notice again, with the reason.
                drawNotice(console, dataFileName, *recovery);
                // The window was cleared for the editor, so the notice had to be redrawn first; a
                // failed deletion finds it still on the screen.
                showProblem(console, "Could not read it", problem);
                break;
            }
            throw ProgramEnd{ExitOrderly};
        case RecoveryChoice::Delete:
            if (const int problem = removeRecoveryFile(recovery->name)) {
                showProblem(console, "Could not delete it", problem);
            }
            break;
        case RecoveryChoice::Keep:
            break;
    }
    return true;
}

}  // namespace kavren
