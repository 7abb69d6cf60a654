#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/screen.h"
#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"

namespace kavren {

// Thrown when a test's script has no key left for a read, so that a test never hangs.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

// A device for tests: keys come from a script, beeps are counted and the last
// screen shown is kept, and so is the last graphics picture.
class ScriptedDevice : public Device {
  public:
    // Queues each byte of `keys` as a plain key.
    void type(std::string_view keys);
    void press(std::uint8_t code);
    void pressExtended(std::uint8_t scanCode);
    // Queues a Ctrl-Break: the read that takes it records the break and gives code 3.
    void pressBreak();
    // Records a break at once, as if Ctrl-Break came between two reads.
    void recordBreak() { breakPending_ = true; }
    // Queues the arrival of a signal that ends the program: the read that takes it ends
    // the program as the terminal device does, with 128 + `signal`.
    void sendSignal(int signal);
    // Queues a Ctrl-Break, or with `signal` the arrival of that signal, that comes while the
    // program is busy after the keys before it: at the `looks`-th look at the keyboard
    // (takeBreak) from then on, where the terminal device would find it. A read of a key
    // that comes first throws ScriptExhausted: the program waited instead of working.
    void interruptWhileBusy(int looks, int signal = 0);

    void show(const Screen& screen) override;
    KeyPress readKey() override;
    bool keyWaiting() override { return !script_.empty() && script_.front().looks == 0; }
    void beep() override { ++beeps_; }
    bool takeBreak() override;
    bool showGraphics(const GraphicsScreen& graphics) override;
    void leaveGraphics() override { graphicsShown_ = false; }

    // From now on the device cannot show graphics, as a terminal without a way to draw.
    void refuseGraphics() { graphicsRefused_ = true; }
    // Whether a graphics picture stands in place of the text screen now.
    bool graphicsShown() const { return graphicsShown_; }
    // The pixels and texts of the last graphics picture shown (none before the first).
    const std::optional<Framebuffer>& lastFramebuffer() const { return lastFramebuffer_; }
    const std::vector<DrawnText>& lastTexts() const { return lastTexts_; }

    int beeps() const { return beeps_; }
    int showCount() const { return showCount_; }
    const Screen& lastShown() const { return lastShown_; }
    std::size_t keysLeft() const { return script_.size(); }

  private:
    struct Entry {
        KeyPress key;
        bool isBreak = false;
        int signal = 0;
        int looks = 0;  // a break or signal while busy: the looks at the keyboard it waits
    };

    std::deque<Entry> script_;
    Screen lastShown_;
    int beeps_ = 0;
    int showCount_ = 0;
    bool breakPending_ = false;
    bool graphicsRefused_ = false;
    bool graphicsShown_ = false;
    std::optional<Framebuffer> lastFramebuffer_;
    std::vector<DrawnText> lastTexts_;
};

}  // namespace kavren
