#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"

namespace kavren {

// The 80x25 text console: a window, a cursor, current colours, writing with
// wrapping and scrolling inside the window, and the keyboard. Coordinates are
// (column, row) from 1, relative to the current window.
class Console {
  public:
    explicit Console(Device& device);

    void setWindow(int left, int top, int right, int bottom);
    void clearWindow();
    void clearToLineEnd();
    void moveCursor(int column, int row);
    void setLetterColour(int colour);  // above 15: colour mod 16, blinking
    void setBackground(int colour);    // colour mod 8

    void write(std::string_view text);
    void writeLine(std::string_view text = {});  // the text, then CR LF
    // n - 1 blanks, then the character (n blanks for a blank).
    void writeCharacter(std::uint8_t character, int fieldWidth);

    // Waits for a key; no echo. An extended key gives 0 now and its scan code next.
    std::uint8_t readKey();
    // Waits for a whole key press: a plain key, or an extended key with its scan code
    // (the 0 and the code after it, taken together).
    KeyPress readKeyPress();
    bool keyWaiting();
    // Reads a line with echo: at most 126 characters, BackSpace, Esc, Enter.
    std::string readLine();

    void restoreTextScreen();

    // Window-relative cursor position.
    int cursorColumn() const;
    int cursorRow() const;
    const Screen& screen() const { return screen_; }
    // Shows the screen on the device (before waiting for a key, and at the end).
    void flush();

  private:
    void checkBreak();
    void putByte(std::uint8_t byte);
    void putGlyph(std::uint8_t byte);
    void lineFeed();
    void scrollUp();
    void eraseBack();
    KeyPress nextDeviceKey();
    std::uint8_t attribute() const { return attributeOf(letter_, background_, blink_); }

    Device& device_;
    Screen screen_;
    // The window in screen coordinates; the cursor lives in screen_ (absolute).
    int left_ = 1, top_ = 1, right_ = Screen::Columns, bottom_ = Screen::Rows;
    int letter_ = 7, background_ = 0;
    bool blink_ = false;
    std::optional<std::uint8_t> pendingScanCode_;
};

}  // namespace kavren
