#pragma once

#include <cstdint>

#include "console/screen.h"
#include "graphics/graphics_screen.h"

namespace kavren {

// One key as the keyboard gives it: a character code, or an extended key
// (arrows, page keys, function keys) given by its PC scan code.
struct KeyPress {
    bool extended = false;
    std::uint8_t code = 0;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// What the console needs of the hardware. Two implementations: the terminal
// (ncursesw) and a scripted device for tests.
class Device {
  public:
    virtual ~Device() = default;
    // Make the screen visible as it stands now.
    virtual void show(const Screen& screen) = 0;
    // Wait for the next key.
    virtual KeyPress readKey() = 0;
    // Whether a key is waiting, without taking it.
    virtual bool keyWaiting() = 0;
    virtual void beep() = 0;
    // Shows the open graphics screen in place of the text screen, over the text screen's
    // area, until leaveGraphics; called again whenever the picture may have changed. False
    // when this device cannot show graphics (the text screen then stays as it is).
    virtual bool showGraphics(const GraphicsScreen& graphics) = 0;
    // Leaves the graphics screen: nothing of the picture remains, and the text screen last
    // shown is shown again exactly.
    virtual void leaveGraphics() = 0;
    // Whether Ctrl-Break has been pressed since the last call (the flag is cleared).
    virtual bool takeBreak() = 0;
};

}  // namespace kavren
