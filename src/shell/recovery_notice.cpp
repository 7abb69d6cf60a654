#include "shell/recovery_notice.h"

#include "base/program_end.h"
#include "base/upper_case.h"
#include "console/emphasis.h"
#include "data/files.h"
#include "data/recovery_file.h"

namespace kavren {

namespace {

void drawNotice(Console& console, const std::string& dataFileName,
                const std::string& recoveryFileName) {
    console.clearWindow();
    console.moveCursor(10, 8);
    emphasisOn(console);
    console.write("   " + recoveryFileName + "   ");
    emphasisOff(console);
    console.moveCursor(10, 10);
    console.write("holds unsaved changes to " + dataFileName + " from an earlier run.");
    console.moveCursor(14, 13);
    console.write("R = Open the recovered assessment in the editor");
    console.moveCursor(14, 15);
    console.write("D = Delete the recovery file and go on");
    console.moveCursor(14, 17);
    console.write("Any other key = Go on and keep it");
    console.moveCursor(10, 20);
    console.write("Select one : ");
}

}  // namespace

RecoveryChoice recoveryChoiceOf(const KeyPress& press) {
    if (press.extended) {
        return RecoveryChoice::Keep;  // an extended key is taken whole: its scan code is no letter
    }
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
    const std::optional<std::string> recovery = findRecoveryFile(dataFileName);
    if (!recovery) {
        return false;
    }
    drawNotice(console, dataFileName, *recovery);
    switch (recoveryChoiceOf(console.readKeyPress())) {
        case RecoveryChoice::Open:
            console.clearWindow();
            actions.runRecoveredEditor(console, dataFileName, *recovery);
            throw ProgramEnd{ExitOrderly};
        case RecoveryChoice::Delete:
            if (const int error = removeFile(*recovery)) {
                throw fileOperationError(error, "removeRecoveryFile", *recovery);
            }
            break;
        case RecoveryChoice::Keep:
            break;
    }
    return true;
}

}  // namespace kavren
