#include "console/picture_until_key.h"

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

    if (console.openGraphics(CgaMode2)) {
        draw(console.graphics());
    }
    console.readKeyPress();  // one key, with the second code of an extended key

    console.closeGraphics();
    console.restoreTextScreen();
}

}  // namespace kavren
