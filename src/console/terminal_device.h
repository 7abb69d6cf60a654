#pragma once

#include <array>
#include <chrono>
#include <ctime>
#include <deque>
#include <optional>
#include <vector>

#include "console/device.h"
#include "console/screen.h"
#include "console/terminal_graphics.h"
#include "console/terminal_look.h"
#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"

namespace kavren {

// The console's device on a real terminal, through ncursesw. The 80x25 screen
// stands at the terminal's top-left on the primary screen, so it stays visible
// after the program ends.
class TerminalDevice : public Device {
  public:
    TerminalDevice();  // throws std::runtime_error when the terminal cannot be set up
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;
    ~TerminalDevice() override;

    void show(const Screen& screen) override;
    KeyPress readKey() override;
    bool keyWaiting() override;
    void beep() override;
    bool takeBreak() override;
    // Sixel where the terminal draws it, else braille on a UTF-8 locale, else false. The
    // terminal is asked what it can do the first time.
    bool showGraphics(const GraphicsScreen& graphics) override;
    void leaveGraphics() override;

    // Gives the terminal back: modes, cursor and colours, the cursor below the
    // program's screen. Safe to call more than once.
    void restore();

  private:
    bool largeEnough() const;
    void redrawAll();
    void drawCell(int column, int row, const Cell& cell);
    void drawGlyph(int column, int row, char32_t glyph, std::uint8_t attribute);
    void placeCursor();
    void showSizeNotice();
    void handleResize();
    int colourPair(const TerminalLook& look);
    // Takes what the terminal has sent, without waiting; false when nothing came.
    bool pollInput();
    void accept(int status, unsigned value);
    // Takes one input unit: through the reply filter while a reply is awaited, else
    // straight to accept.
    void receive(int status, unsigned value);
    void receiveAll(const std::vector<TerminalKey>& units);
    void checkSignals();
    // The graphics screen (terminal_device_graphics.cpp).
    void askTerminal();
    void drawGraphics();

    bool active_ = false;
    bool brokenIn_ = false;  // Ctrl-C seen
    TerminalColours colours_ = TerminalColours::None;
    Screen shown_;   // what the terminal shows (when large enough)
    Screen wanted_;  // the latest screen handed to show()
    bool haveWanted_ = false;
    std::array<short, 128> pairs_{};
    short nextPair_ = 1;
    std::deque<KeyPress> keys_;
    std::timespec lastPoll_{};
    // The graphics screen: how this terminal shows it (once asked), whether it stands in
    // place of the text screen, and the picture it shows.
    std::optional<GraphicsForm> graphicsForm_;
    TerminalReplies replies_;
    // Until the attributes reply has come (it may come after the wait for it has ended),
    // input goes through the filter, so that no reply reaches the program as keys.
    // A terminal that has not answered within LateReplyLimit of the question is taken
    // never to answer, so that Esc keys are not held up for the rest of the run.
    bool awaitingReply_ = false;
    std::chrono::steady_clock::time_point askedAt_;
    TerminalReplyFilter replyFilter_;
    bool inGraphics_ = false;
    bool graphicsDrawn_ = false;
    std::optional<Framebuffer> graphicsPixels_;
    std::vector<DrawnText> graphicsTexts_;
};

}  // namespace kavren
