#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/locale_text.h"
#include "console/device.h"
#include "console/screen.h"
#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"
#include "terminal/key_decoding.h"
#include "terminal/terminal_graphics.h"
#include "terminal/terminal_look.h"

namespace kavren {

// The console's device on a real terminal, through ncursesw. The 80x25 screen
// stands at the terminal's top-left on the primary screen, so it stays visible
// after the program ends. Keys are read from the terminal's bytes directly and decoded
// with the terminal's terminfo key sequences (KeyDecoder), so that no byte can stall them.
class TerminalDevice : public Device {
  public:
    // Throws std::runtime_error when the terminal cannot be set up, or cannot place the
    // cursor (TERM=dumb), with the reason.
    TerminalDevice();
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

    // Gives the terminal back: modes, cursor and colours. On a terminal of exactly the
    // program's 25 rows the cursor stays where the program left it and one line end
    // follows, as on the PC, so that the last screen does not move; on a taller one it goes
    // to the row below the program's screen. Safe to call more than once.
    void restore();

  private:
    bool largeEnough() const;
    void redrawAll();
    void drawCell(int column, int row, const Cell& cell);
    void drawGlyph(int column, int row, char32_t glyph, std::uint8_t attribute);
    void placeCursor();
    void showSizeNotice();
    void handleResize();
    void suspend();
    void resumeAfterStop();
    int colourPair(const TerminalLook& look);
    // Waits up to `timeoutMilliseconds` (-1: without limit) for bytes from the terminal or a
    // signal, and decodes what came.
    void readInput(int timeoutMilliseconds);
    // Waits as readInput does and gives the bytes that came (none after a signal or when
    // the time is up).
    std::string waitForBytes(int timeoutMilliseconds);
    void accept(const std::vector<DecodedKey>& keys);
    // The bytes that came at `now` less the terminal's answers, while an answer is awaited.
    std::string withoutReplies(const std::string& bytes, std::int64_t now);
    void checkSignals();
    // The graphics screen (terminal_device_graphics.cpp).
    void askTerminal();
    void drawGraphics();

    bool active_ = false;
    bool brokenIn_ = false;  // Ctrl-C seen, as a key or as a signal
    TerminalColours colours_ = TerminalColours::None;
    Screen shown_;   // what the terminal shows (when large enough)
    Screen wanted_;  // the latest screen handed to show()
    bool haveWanted_ = false;
    std::array<short, 128> pairs_{};
    short nextPair_ = 1;
    std::array<char32_t, 256> glyphs_{};  // what the terminal shows for each code
    std::optional<KeyDecoder> decoder_;
    std::deque<KeyPress> keys_;
    std::int64_t lastPoll_ = 0;
    // The graphics screen: how this terminal shows it (once asked), whether it stands in
    // place of the text screen, and the picture it shows.
    std::optional<GraphicsForm> graphicsForm_;
    TerminalReplies replies_;
    // From the question until the attributes answer has come (it may come after the wait
    // for it has ended), the bytes go through the reply filter, so that no answer reaches
    // the program as keys. Bytes it holds are given up when nothing follows them soon (an
    // answer comes in one piece); a terminal that has not answered some seconds after the
    // question is taken never to answer, so that Esc is not held up for the rest of the run.
    bool awaitingReply_ = false;
    std::int64_t askedAt_ = 0;
    std::int64_t lastBytesAt_ = 0;
    TerminalReplyFilter replyFilter_;
    bool inGraphics_ = false;
    bool graphicsDrawn_ = false;
    std::optional<Framebuffer> graphicsPixels_;
    std::vector<DrawnText> graphicsTexts_;
};

}  // namespace kavren
