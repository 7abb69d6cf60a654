#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/device.h"
#include "console/screen.h"
#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"
#include "terminal/picture_form.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_input.h"

namespace kavren {

struct CursesLibrary;

// The console's device on a real terminal, through ncursesw, loaded when a device is made. The
// 80x25 screen stands at the terminal's top-left on the primary screen, so it stays visible after
// the program ends. Keys are read from the terminal's bytes directly and decoded with the
// terminal's terminfo key sequences (TerminalInput), so that no byte can stall them; the cells are
// drawn through TerminalCells and the graphics screen through the picture form chosen when it is
// first shown. This class keeps the screen's state, its redraws, the terminal's size, stops and
// signals.
class TerminalDevice : public Device {
  public:
    // Throws std::runtime_error when the terminal library cannot be loaded, or the terminal
    // cannot be set up, or cannot place the cursor (TERM=dumb), with the reason. Nothing of
    // the terminal is touched before the library is loaded.
    TerminalDevice();
    // The same with the terminal library of that name (for tests: one that is missing).
    explicit TerminalDevice(const std::string& cursesSoname);
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;
    ~TerminalDevice() override;

    void show(const Screen& screen) override;
    KeyPress readKey() override;
    bool keyWaiting() override;
    void beep() override;
    bool takeBreak() override;
    // The kitty graphics protocol or sixel where the terminal draws it, else braille on a
    // UTF-8 locale, else false (or the form KAVREN_GRAPHICS names). The terminal is asked
    // what it can do the first time.
    bool showGraphics(const GraphicsScreen& graphics) override;
    void leaveGraphics() override;

    // Gives the terminal back: modes, cursor and colours. On a terminal of exactly the
    // program's 25 rows the cursor stays where the program left it and one line end
    // follows, as on the PC, so that the last screen does not move; on a taller one it goes
    // to the row below the program's screen. Safe to call more than once.
    void restore();
    // `text` (lines, each ending with a line end) to write after restore, below the last
    // screen, with each row cleared to its end as its line is written, so that nothing of
    // the screen shows through behind a short line.
    std::string overLastScreen(const std::string& text) const;

  private:
    bool largeEnough() const;
    void redrawAll();
    void placeCursor();
    void showSizeNotice();
    void handleResize();
    void suspend();
    void resumeAfterStop();
    // Waits up to `timeoutMilliseconds` (-1: without limit) for bytes from the terminal or a
    // signal, and decodes what came; a refused key rings the bell.
    void readInput(int timeoutMilliseconds);
    void checkSignals();
    // The graphics screen (terminal_device_graphics.cpp): the terminal asked what it can draw
    // and the picture form chosen from its answers.
    void choosePictureForm();
    void drawGraphics();
    // Takes away a picture that stands above the cells (see PictureForm::remove).
    void removePicture();

    std::unique_ptr<const CursesLibrary> curses_;
    bool active_ = false;
    std::optional<TerminalCells> cells_;
    Screen shown_;   // what the terminal shows (when large enough)
    Screen wanted_;  // the latest screen handed to show()
    bool haveWanted_ = false;
    std::optional<TerminalInput> input_;
    std::int64_t lastPoll_ = 0;
    // The graphics screen: how this terminal shows it (chosen the first time), whether it
    // stands in place of the text screen, and the picture it shows.
    std::unique_ptr<PictureForm> pictureForm_;
    bool inGraphics_ = false;
    bool graphicsDrawn_ = false;
    std::optional<Framebuffer> graphicsPixels_;
    std::vector<DrawnText> graphicsTexts_;
};

}  // namespace kavren
