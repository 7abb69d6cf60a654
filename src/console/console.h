#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"
#include "graphics/graphics_screen.h"

namespace kavren {

// The 80x25 text console: a window, a cursor, current colours, writing with
// wrapping and scrolling inside the window, and the keyboard. Coordinates are
// (column, row) from 1, relative to the current window. It also holds the graphics
// screen, which, while open, the device shows in place of the text screen.
class Console {
  public:
    // Milliseconds on a monotonic clock.
    using Timer = std::function<std::int64_t()>;
    // With a timer, the screen is also shown whenever writing goes on for the show
    // interval without a wait for a key, so that a program at work stays visible.
    explicit Console(Device& device, Timer timer = {});
    static constexpr std::int64_t ShowInterval = 50;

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

    // Leaves graphics (if open) for the text mode of start-up: the whole screen cleared in
    // the start-up colours (light grey on black), the window the whole screen.
    void restoreTextScreen();

    // The graphics screen, for preparing (prepareGraphics) and for drawing while open.
    GraphicsScreen& graphics() { return graphics_; }
    // Opens the graphics screen in the CGA driver's `mode` and shows it (blank) in place of
    // the text screen. False when the screen cannot be opened (not prepared, another mode)
    // or the device cannot show graphics; the text screen then stays as it is. What is
    // drawn is shown with the next flush, as before every key read.
    bool openGraphics(int mode);
    // Leaves the graphics screen, if open: the device shows the text screen again, with
    // nothing of the picture left.
    void closeGraphics();

    // Window-relative cursor position.
    int cursorColumn() const;
    int cursorRow() const;
    const Screen& screen() const { return screen_; }
    // Shows the screen on the device (before waiting for a key or for a file, and at the
    // end): the graphics screen while it is open, else the text screen.
    void flush();
    // Acts on a Ctrl-Break (or Ctrl-C sent as a signal) that has come: shows ^C and a line
    // end and ends the program (ProgramEnd, exit code 255).
    void checkBreak();

  private:
    // Shows the screen when the show interval has passed since it was last shown.
    void showWhenDue();
    void putByte(std::uint8_t byte);
    void putGlyph(std::uint8_t byte);
    void lineFeed();
    void scrollUp();
    void eraseBack();
    KeyPress nextDeviceKey();
    std::uint8_t attribute() const { return attributeOf(letter_, background_, blink_); }

    Device& device_;
    Screen screen_;
    GraphicsScreen graphics_;
    // The window in screen coordinates; the cursor lives in screen_ (absolute).
    int left_ = 1, top_ = 1, right_ = Screen::Columns, bottom_ = Screen::Rows;
    int letter_ = 7, background_ = 0;
    bool blink_ = false;
    std::optional<std::uint8_t> pendingScanCode_;
    Timer timer_;
    std::int64_t lastShown_ = 0;
};

}  // namespace kavren
