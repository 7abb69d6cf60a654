#include "console/picture_until_key.h"

#include "base/program_end.h"
#include "console/emphasis.h"

namespace kavren {

namespace {

constexpr int NoticeColumn = 5;
constexpr int NoticeRow = 10;

}  // namespace

void showPictureUntilKey(Console& console, const std::function<void(GraphicsScreen&)>& draw) {
    emphasisOff(console);
    console.clearWindow();
    console.moveCursor(NoticeColumn, NoticeRow);
    console.write(GraphicsNotInstalled);

    bool noticeStands = false;  // the graphics screen could not be opened
    try {
        if (console.openGraphics(CgaMode2)) {
            draw(console.graphics());
        } else {
            noticeStands = true;
        }
        console.readKeyPress();  // one key, with the second code of an extended key
    } catch (const ProgramEnd&) {
        // Ctrl-Break or a signal ends the program on the way to the picture or from it: the
        // text screen it leaves behind is empty, not the notice meant for a screen that
        // could not be opened.
        if (!noticeStands) {
            console.restoreTextScreen();
        }
        throw;
    }

    console.closeGraphics();
    console.restoreTextScreen();
}

}  // namespace kavren
