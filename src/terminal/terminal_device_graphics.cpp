// The terminal device's graphics screen: asking the terminal what it can draw, drawing the
// picture through the kitty graphics protocol, as sixels or in braille, and giving the text
// screen back.
#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/code_page_437.h"
#include "graphics/braille_picture.h"
#include "graphics/cga_palette.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_graphics.h"

namespace kavren {

namespace {

// How long to wait for the terminal's answers; a terminal that never answers costs this
// once, when graphics is first shown.
constexpr std::int64_t ReplyTimeoutMilliseconds = 250;

// The window's size in pixels and in cells (the names avoid the terminfo macros).
struct WindowPixels {
    int pixelWidth = 0;
    int pixelHeight = 0;
    int cellColumns = 0;
    int cellRows = 0;
};

WindowPixels windowPixels() {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return WindowPixels{};
    }
    return WindowPixels{size.ws_xpixel, size.ws_ypixel, size.ws_col, size.ws_row};
}

void writeBytes(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void TerminalDevice::askTerminal() {
    const char* named = std::getenv(GraphicsFormVariable);
    const std::optional<GraphicsForm> chosen = graphicsFormNamed(named != nullptr ? named : "");
    const WindowPixels window = windowPixels();
    const std::string question =
        terminalQuestion(chosen, window.pixelWidth > 0 && window.pixelHeight > 0);
    if (question.empty()) {
        graphicsForm_ = chooseGraphicsForm(replies_, localeIsUtf8(), chosen);
        return;
    }
    readInput(0);  // keys typed before the question stay ahead of anything typed after it
    writeBytes(question);
    // A terminal that knows no graphics command may have shown the query as text: the
    // next refresh draws the whole screen afresh.
    clearok(curscr, TRUE);

    input_->awaitReplies();
    const std::int64_t deadline = monotonicMilliseconds() + ReplyTimeoutMilliseconds;
    while (input_->awaitingReplies()) {
        const std::int64_t left = deadline - monotonicMilliseconds();
        if (left <= 0) {
            break;
        }
        readInput(static_cast<int>(left));
    }
    // Without an answer by now, the filter stays on, so that a late answer is still taken
    // out of the input; what came so far is all that is known of the terminal.
    replies_ = input_->replies();
    graphicsForm_ = chooseGraphicsForm(replies_, localeIsUtf8(), chosen);
}

bool TerminalDevice::showGraphics(const GraphicsScreen& graphics) {
    if (!active_) {
        return false;
    }
    if (!graphicsForm_) {
        askTerminal();
    }
    if (*graphicsForm_ == GraphicsForm::None) {
        return false;
    }
    const bool unchanged = inGraphics_ && graphicsDrawn_ && graphicsPixels_ &&
                           *graphicsPixels_ == graphics.framebuffer() &&
                           graphicsTexts_ == graphics.texts();
    inGraphics_ = true;
    if (!unchanged) {
        graphicsPixels_ = graphics.framebuffer();
        graphicsTexts_ = graphics.texts();
        graphicsDrawn_ = false;
        drawGraphics();
    }
    return true;
}

void TerminalDevice::drawGraphics() {
    if (!largeEnough() || !graphicsPixels_) {
        return;  // the size notice stands until the terminal is large enough
    }
    curs_set(0);  // a graphics screen has no cursor
    if (*graphicsForm_ == GraphicsForm::Sixel || *graphicsForm_ == GraphicsForm::Kitty) {
        // Black cells first, so that no text shows where the image may not reach.
        for (int row = 1; row <= Screen::Rows; ++row) {
            for (int column = 1; column <= Screen::Columns; ++column) {
                drawGlyph(column, row, U' ', 0x00);
            }
        }
        refresh();
        std::string bytes;
        if (*graphicsForm_ == GraphicsForm::Kitty) {
            bytes = kittyScreenBytes(*graphicsPixels_);  // the terminal fits it to the cells
        } else {
            const WindowPixels window = windowPixels();
            const CellSize cell = cellSize(window.pixelWidth, window.pixelHeight,
                                           window.cellColumns, window.cellRows, replies_);
            bytes = sixelScreenBytes(*graphicsPixels_, sixelImageSize(cell, LINES));
        }
        // Back to where ncurses believes the cursor is, so that its next moves are right.
        int row = 0, column = 0;
        getyx(curscr, row, column);
        bytes += tiparm(cursor_address, row, column);
        // Some terminals (mlterm) show the cursor again after an image; it stays hidden.
        if (cursor_invisible != nullptr) {
            bytes += cursor_invisible;
        }
        writeBytes(bytes);
    } else {
        const BraillePicture picture = braillePicture(*graphicsPixels_, graphicsTexts_);
        for (int row = 0; row < BraillePicture::Rows; ++row) {
            for (int column = 0; column < BraillePicture::Columns; ++column) {
                const BrailleCell& cell = picture.at(column, row);
                const auto attribute =
                    static_cast<std::uint8_t>(CgaMode2TextColours[cell.colour & 3]);
                if (cell.isText) {
                    drawGlyph(column + 1, row + 1, glyphOf(cell.character), attribute);
                } else {
                    drawGlyph(column + 1, row + 1,
                              cell.dots == 0 ? U' ' : brailleCharacter(cell.dots), attribute);
                }
            }
        }
        refresh();
    }
    graphicsDrawn_ = true;
}

void TerminalDevice::leaveGraphics() {
    if (!inGraphics_) {
        return;
    }
    inGraphics_ = false;
    graphicsDrawn_ = false;
    if (!active_) {
        return;
    }
    removePicture();
    curs_set(1);
    if (haveWanted_) {
        shown_ = wanted_;
    }
    if (largeEnough()) {
        // A sixel image is no part of ncurses' picture of the screen: clearing the whole
        // screen removes it (a kitty image is gone already), then every cell of the text
        // screen is drawn again.
        clearok(stdscr, TRUE);
        redrawAll();
    } else {
        showSizeNotice();
    }
}

void TerminalDevice::removePicture() {
    // A kitty image stands above the cells until it is deleted; a sixel image is cells'
    // pixels, which whatever is drawn next replaces.
    if (graphicsForm_ == GraphicsForm::Kitty) {
        writeBytes(kittyRemovalBytes());
    }
}

}  // namespace kavren
