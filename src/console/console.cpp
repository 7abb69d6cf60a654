#include "console/console.h"

#include "base/program_end.h"
#include "base/text_codes.h"
#include "console/keys.h"

namespace kavren {

namespace {

constexpr std::size_t MaxLineLength = 126;

}  // namespace

Console::Console(Device& device, Timer timer) : device_(device), timer_(std::move(timer)) {
    if (timer_) {
        lastShown_ = timer_();
    }
}

void Console::setWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > Screen::Columns || bottom > Screen::Rows || left > right ||
        top > bottom) {
        return;
    }
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    screen_.cursorColumn = left_;
    screen_.cursorRow = top_;
}

void Console::clearWindow() {
    const Cell blank{' ', attribute()};
    for (int row = top_; row <= bottom_; ++row) {
        for (int column = left_; column <= right_; ++column) {
            screen_.at(column, row) = blank;
        }
    }
    screen_.cursorColumn = left_;
    screen_.cursorRow = top_;
}

void Console::clearToLineEnd() {
    const Cell blank{' ', attribute()};
    for (int column = screen_.cursorColumn; column <= right_; ++column) {
        screen_.at(column, screen_.cursorRow) = blank;
    }
}

void Console::moveCursor(int column, int row) {
    const int absoluteColumn = left_ + column - 1;
    const int absoluteRow = top_ + row - 1;
    if (column < 1 || row < 1 || absoluteColumn > right_ || absoluteRow > bottom_) {
        return;
    }
    screen_.cursorColumn = absoluteColumn;
    screen_.cursorRow = absoluteRow;
}

void Console::setLetterColour(int colour) {
    blink_ = colour > 15;
    letter_ = colour & 15;
}

void Console::setBackground(int colour) {
    background_ = colour & 7;
}

void Console::write(std::string_view text) {
    checkBreak();
    for (char c : text) {
        putByte(static_cast<std::uint8_t>(c));
    }
    showWhenDue();
}

void Console::writeLine(std::string_view text) {
    checkBreak();
    for (char c : text) {
        putByte(static_cast<std::uint8_t>(c));
    }
    putByte(CarriageReturn);
    putByte(LineFeed);
    showWhenDue();
}

void Console::writeCharacter(std::uint8_t character, int fieldWidth) {
    checkBreak();
    for (int i = 1; i < fieldWidth; ++i) {
        putByte(' ');
    }
    putByte(character);
    showWhenDue();
}

void Console::showWhenDue() {
    if (timer_ && timer_() - lastShown_ >= ShowInterval) {
        flush();
    }
}

std::uint8_t Console::readKey() {
    checkBreak();
    if (pendingScanCode_) {
        const std::uint8_t code = *pendingScanCode_;
        pendingScanCode_.reset();
        return code;
    }
    const KeyPress key = nextDeviceKey();
    if (key.extended) {
        pendingScanCode_ = key.code;
        return 0;
    }
    return key.code;
}

KeyPress Console::readKeyPress() {
    if (pendingScanCode_) {
        // An earlier readKey gave the 0 of an extended key: its scan code is what comes.
        const std::uint8_t code = readKey();
        return code == KeyCode::Extended ? KeyPress{true, readKey()} : KeyPress{false, code};
    }
    checkBreak();
    const KeyPress key = nextDeviceKey();
    if (key.extended) {
        checkBreak();  // where the PC's second read of an extended key looks for a break
    } else if (key.code == KeyCode::Extended) {
        // A plain code 0 cannot be told from an extended key's first half: the next code
        // is taken as its scan code.
        return KeyPress{true, readKey()};
    }
    return key;
}

bool Console::keyWaiting() {
    return pendingScanCode_.has_value() || device_.keyWaiting();
}

std::string Console::readLine() {
    checkBreak();
    // A scan code left from an earlier readKey belongs to an extended key, which
    // a line ignores.
    pendingScanCode_.reset();
    std::string line;
    for (;;) {
        const KeyPress key = nextDeviceKey();
        if (key.extended) {
            continue;
        }
        if (key.code == KeyCode::Enter) {
            putByte(CarriageReturn);
            putByte(LineFeed);
            return line;
        }
        if (key.code == KeyCode::BackSpace) {
            if (!line.empty()) {
                line.pop_back();
                eraseBack();
            }
        } else if (key.code == KeyCode::Escape) {
            while (!line.empty()) {
                line.pop_back();
                eraseBack();
            }
        } else if (key.code >= ' ' && line.size() < MaxLineLength) {
            line.push_back(static_cast<char>(key.code));
            putGlyph(key.code);
        }
    }
}

void Console::restoreTextScreen() {
    closeGraphics();
    setWindow(1, 1, Screen::Columns, Screen::Rows);
    letter_ = 7;
    background_ = 0;
    blink_ = false;
    clearWindow();
}

bool Console::openGraphics(int mode) {
    if (graphics_.isOpen()) {
        closeGraphics();
    }
    if (!graphics_.open(mode)) {
        return false;
    }
    if (!device_.showGraphics(graphics_)) {
        graphics_.close();
        return false;
    }
    return true;
}

void Console::closeGraphics() {
    if (!graphics_.isOpen()) {
        return;
    }
    graphics_.close();
    device_.leaveGraphics();
}

int Console::cursorColumn() const {
    return screen_.cursorColumn - left_ + 1;
}

int Console::cursorRow() const {
    return screen_.cursorRow - top_ + 1;
}

void Console::flush() {
    if (graphics_.isOpen()) {
        if (device_.showGraphics(graphics_)) {
            return;
        }
        graphics_.close();  // the device can no longer show it
    }
    device_.show(screen_);
    if (timer_) {
        lastShown_ = timer_();
    }
}

KeyPress Console::nextDeviceKey() {
    flush();
    const KeyPress key = device_.readKey();
    checkBreak();
    return key;
}

void Console::checkBreak() {
    if (!device_.takeBreak()) {
        return;
    }
    closeGraphics();  // the break is reported on the text screen
    for (std::uint8_t byte : {std::uint8_t{'^'}, std::uint8_t{'C'}, CarriageReturn, LineFeed}) {
        putByte(byte);
    }
    flush();
    throw ProgramEnd{ExitBreak};
}

void Console::putByte(std::uint8_t byte) {
    switch (byte) {
        case KeyCode::Bell:
            flush();
            device_.beep();
            break;
        case KeyCode::BackSpace:
            if (screen_.cursorColumn > left_) {
                --screen_.cursorColumn;
            }
            break;
        case LineFeed:
            lineFeed();
            break;
        case CarriageReturn:
            screen_.cursorColumn = left_;
            break;
        default:
            putGlyph(byte);
            break;
    }
}

void Console::putGlyph(std::uint8_t byte) {
    screen_.at(screen_.cursorColumn, screen_.cursorRow) = Cell{byte, attribute()};
    if (++screen_.cursorColumn > right_) {
        screen_.cursorColumn = left_;
        if (screen_.cursorRow < bottom_) {
            ++screen_.cursorRow;
        } else {
            scrollUp();
        }
    }
}

void Console::lineFeed() {
    if (screen_.cursorRow < bottom_) {
        ++screen_.cursorRow;
    } else {
        scrollUp();
    }
}

void Console::scrollUp() {
    for (int row = top_; row < bottom_; ++row) {
        for (int column = left_; column <= right_; ++column) {
            screen_.at(column, row) = screen_.at(column, row + 1);
        }
    }
    const Cell blank{' ', attribute()};
    for (int column = left_; column <= right_; ++column) {
        screen_.at(column, bottom_) = blank;
    }
}

// Steps back over the last echoed character, also across a wrapped row end, and blanks it.
void Console::eraseBack() {
    if (screen_.cursorColumn > left_) {
        --screen_.cursorColumn;
    } else if (screen_.cursorRow > top_) {
        --screen_.cursorRow;
        screen_.cursorColumn = right_;
    } else {
        return;
    }
    screen_.at(screen_.cursorColumn, screen_.cursorRow) = Cell{' ', attribute()};
}

}  // namespace kavren
