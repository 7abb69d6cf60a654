#include "shell/startup.h"

#include "base/program_end.h"
#include "data/files.h"
#include "shell/data_file_choice.h"
#include "shell/leftover_copy_notice.h"
#include "shell/main_menu.h"
#include "shell/recovery_notice.h"
#include "shell/title_screen.h"

namespace kavren {

namespace {

// One pass of the title loop; returns when the title screen is to be shown again.
void titlePass(Console& console, const MenuActions& actions) {
    drawTitleScreen(console);
    const std::string dataFileName = readDataFileName(console);
    if (dataFileName.empty()) {
        console.clearWindow();
        throw ProgramEnd{ExitOrderly};
    }

    InputFile file;
    console.flush();  // the screen as it stands while the file is opened, however long
    if (file.open(dataFileName) != 0) {
        offerRecovery(console, dataFileName, actions);
        if (confirmNewFile(console, dataFileName)) {
            console.clearWindow();
            actions.runEditor(console, dataFileName);
            throw ProgramEnd{ExitOrderly};
        }
        return;
    }
    if (acceptExistingFile(console, file, dataFileName)) {
        if (offerRecovery(console, dataFileName, actions)) {
            showChosenFile(console, dataFileName);
            showLeftoverCopies(console, dataFileName);
        }
        runMainMenu(console, dataFileName, actions);
        throw ProgramEnd{ExitOrderly};
    }
}

}  // namespace

void runTitleAndMenu(Console& console, const MenuActions& actions) {
    for (;;) {
        titlePass(console, actions);
    }
}

}  // namespace kavren
