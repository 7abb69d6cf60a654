// A small program for the terminal tests: a text screen, then (after a key) the triangle
// picture on the graphics screen, then (after a key) the text screen again, then (after a
// key) the end. Exit code 0, or 3 when the graphics screen could not be opened (the text
// screen then says so).
#include <clocale>
#include <cstdio>
#include <exception>

#include "base/program_end.h"
#include "console/console.h"
#include "console/terminal_device.h"
#include "graphics/prepare_graphics.h"
#include "support/triangle_picture.h"

namespace {

// Something of every kind that must come back: texts in several colours, a line-drawing
// glyph, a blinking cell and the cursor's place.
void drawTextScreen(kavren::Console& console) {
    console.setBackground(1);
    console.setLetterColour(14);
    console.clearWindow();
    console.moveCursor(3, 2);
    console.write("Text screen before the picture");
    console.setBackground(7);
    console.setLetterColour(0);
    console.moveCursor(3, 4);
    console.write(" highlighted \xCD\xCD\xCD ");
    console.setBackground(0);
    console.setLetterColour(28);
    console.moveCursor(3, 6);
    console.write("blinking");
    console.setBackground(1);
    console.setLetterColour(15);
    console.moveCursor(1, 25);
    console.write("Bottom row, last cell:");
    console.moveCursor(80, 25);
    console.write("#");
    console.moveCursor(10, 12);
    console.write("Any key for the picture ");
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    int exitCode = 0;
    try {
        kavren::TerminalDevice device;
        kavren::Console console(device);
        drawTextScreen(console);
        console.readKey();
        if (!kavren::prepareGraphics(console.graphics()) ||
            !console.openGraphics(kavren::CgaMode2)) {
            console.moveCursor(10, 14);
            console.write("graphics not opened");
            exitCode = 3;
        } else {
            kavren::testing::drawTrianglePicture(console.graphics());
            console.readKey();
            while (console.keyWaiting()) {
                console.readKey();
            }
            console.closeGraphics();
        }
        console.readKey();
        console.flush();
        device.restore();
    } catch (const kavren::ProgramEnd& end) {
        return end.exitCode;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "graphics picture: %s\n", failure.what());
        return 2;
    }
    return exitCode;
}
