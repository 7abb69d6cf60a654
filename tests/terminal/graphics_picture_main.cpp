// A small program for the terminal tests: a text screen, then (after a key) the triangle
// picture on the graphics screen, then (after a key) the text screen again, then (after a
// key) the end. Exit code 0, or 3 when the graphics screen could not be opened (the text
// screen then says so). With a file name as its argument it writes there the keys read
// while the picture was shown, one a line ("plain 121", "extended 72"). Given first
// "--curses-library NAME", the device loads the terminal library of that name; where it cannot,
// it says why on standard error, as the program does, and the exit code is 2.
#include <clocale>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "base/program_end.h"
#include "console/console.h"
#include "graphics/prepare_graphics.h"
#include "support/triangle_picture.h"
#include "terminal/curses_library.h"
#include "terminal/terminal_device.h"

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
    console.write("Bottom row, next to last cell:");
    console.moveCursor(79, 25);  // the last cell itself would scroll the screen
    console.write("#");
    console.moveCursor(10, 12);
    console.write("Any key for the picture ");
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::string cursesSoname = kavren::CursesSoname;
    if (argc > 2 && std::string(argv[1]) == "--curses-library") {
        cursesSoname = argv[2];
        argc -= 2;
        argv += 2;
    }
    int exitCode = 0;
    std::string keysRead;
    try {
        kavren::TerminalDevice device(cursesSoname);
        kavren::Console console(device);
        drawTextScreen(console);
        console.readKey();
        if (!kavren::prepareGraphics(console.graphics()) ||
            !console.openGraphics(kavren::CgaMode2)) {
            console.moveCursor(10, 14);
            console.write("graphics not opened");
            exitCode = 3;
        } else {
            kavren::test::drawTrianglePicture(console.graphics());
            // One key, and its second code when it has one, as the distribution graph reads.
            do {
                const kavren::KeyPress key = console.readKeyPress();
                keysRead +=
                    (key.extended ? "extended " : "plain ") + std::to_string(key.code) + "\n";
            } while (console.keyWaiting());
            console.closeGraphics();
        }
        console.readKey();
        console.flush();
        device.restore();
        if (argc > 1) {
            std::ofstream(argv[1]) << keysRead;
        }
    } catch (const kavren::ProgramEnd& end) {
        return end.exitCode;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "graphics picture: %s\n", failure.what());
        return 2;
    }
    return exitCode;
}
