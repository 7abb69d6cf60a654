// The terminal device's graphics screen: asking the terminal what it can draw, the picture
// drawn in the form chosen from its answers, and the text screen given back.
#include <cstdlib>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/locale_text.h"
#include "terminal/curses_library.h"
#include "terminal/picture_form_choice.h"
#include "terminal/terminal_device.h"
#include "terminal/window_size.h"

namespace kavren {

namespace {

// How long to wait for the terminal's answers; a terminal that never answers costs this
// once, when graphics is first shown.
constexpr std::int64_t ReplyTimeoutMilliseconds = 250;

}  // namespace

void TerminalDevice::choosePictureForm() {
    const char* named = std::getenv(GraphicsFormVariable);
    const std::optional<GraphicsForm> chosen = graphicsFormNamed(named != nullptr ? named : "");
    const WindowSize window = windowSize();
    const std::string question =
        terminalQuestion(chosen, window.pixelWidth > 0 && window.pixelHeight > 0);
    const bool utf8 = LocaleCharset::current().isUtf8();
    if (question.empty()) {
        pictureForm_ = pictureFormFor(chooseGraphicsForm(TerminalReplies{}, utf8, chosen), {});
        return;
    }
    readInput(0);  // keys typed before the question stay ahead of anything typed after it
    writeTerminalBytes(question);
    // A terminal that knows no graphics command may have shown the query as text: the
    // next refresh draws the whole screen afresh.
    curses_->clearok(*curses_->curscr, TRUE);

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
    const TerminalReplies replies = input_->replies();
    pictureForm_ = pictureFormFor(chooseGraphicsForm(replies, utf8, chosen), replies);
}

bool TerminalDevice::showGraphics(const GraphicsScreen& graphics) {
    if (!active_) {
        return false;
    }
    if (!pictureForm_) {
        choosePictureForm();
    }
    if (!pictureForm_->shows()) {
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
    curses_->curs_set(0);  // a graphics screen has no cursor
    pictureForm_->draw(*cells_, *graphicsPixels_, graphicsTexts_);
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
    curses_->curs_set(1);
    if (haveWanted_) {
        shown_ = wanted_;
    }
    if (largeEnough()) {
        // A picture that is the cells' pixels (sixel) is no part of ncurses' picture of the
        // screen: clearing the whole screen removes it (one above the cells is gone already),
        // then every cell of the text screen is drawn again.
        curses_->clearok(*curses_->stdscr, TRUE);
        redrawAll();
    } else {
        showSizeNotice();
    }
}

void TerminalDevice::removePicture() {
    if (pictureForm_) {
        pictureForm_->remove();
    }
}

}  // namespace kavren
