#pragma once

#include <deque>
#include <string_view>

#include "console/device.h"

namespace kavren {

// A device that gives some keys as if they had been typed before the program asked for
// them, then the keys of the device it stands for; everything else is that device's.
// `kavren FILE` starts so: FILE and Enter typed at the title screen.
class TypedAheadDevice : public Device {
  public:
    // `keys` are character codes as the keyboard gives them.
    TypedAheadDevice(Device& device, std::string_view keys);

    void show(const Screen& screen) override { device_.show(screen); }
    KeyPress readKey() override;
    bool keyWaiting() override { return !keys_.empty() || device_.keyWaiting(); }
    void beep() override { device_.beep(); }
    bool showGraphics(const GraphicsScreen& graphics) override {
        return device_.showGraphics(graphics);
    }
    void leaveGraphics() override { device_.leaveGraphics(); }
    bool takeBreak() override { return device_.takeBreak(); }

  private:
    Device& device_;
    std::deque<KeyPress> keys_;
};

// The keys that type a data file name given on the command line (in the locale's spelling,
// as --compute takes it) into the title screen's field, and Enter. Control characters
// cannot be typed there and are left out.
std::string titleScreenKeys(std::string_view givenName);

}  // namespace kavren
