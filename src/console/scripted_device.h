#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"

namespace kavren {

// Thrown when a test's script has no key left for a read, so that a test never hangs.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

// A device for tests: keys come from a script, beeps are counted and the last
// screen shown is kept.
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

    void show(const Screen& screen) override;
    KeyPress readKey() override;
    bool keyWaiting() override { return !script_.empty(); }
    void beep() override { ++beeps_; }
    bool takeBreak() override;

    int beeps() const { return beeps_; }
    int showCount() const { return showCount_; }
    const Screen& lastShown() const { return lastShown_; }
    std::size_t keysLeft() const { return script_.size(); }

  private:
    struct Entry {
        KeyPress key;
        bool isBreak = false;
    };

    std::deque<Entry> script_;
    Screen lastShown_;
    int beeps_ = 0;
    int showCount_ = 0;
    bool breakPending_ = false;
};

}  // namespace kavren
