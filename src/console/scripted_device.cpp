#include "console/scripted_device.h"

#include "base/program_end.h"
#include "console/keys.h"

namespace kavren {

void ScriptedDevice::type(std::string_view keys) {
    for (char c : keys) {
        press(static_cast<std::uint8_t>(c));
    }
}

void ScriptedDevice::press(std::uint8_t code) {
    script_.push_back(Entry{KeyPress{false, code}});
}

void ScriptedDevice::pressExtended(std::uint8_t scanCode) {
    script_.push_back(Entry{KeyPress{true, scanCode}});
}

void ScriptedDevice::pressBreak() {
    script_.push_back(Entry{KeyPress{false, KeyCode::CtrlC}, true});
}

void ScriptedDevice::sendSignal(int signal) {
    script_.push_back(Entry{KeyPress{}, false, signal});
}

void ScriptedDevice::interruptWhileBusy(int looks, int signal) {
    script_.push_back(Entry{KeyPress{}, signal == 0, signal, looks < 1 ? 1 : looks});
}

void ScriptedDevice::show(const Screen& screen) {
    lastShown_ = screen;
    ++showCount_;
}

KeyPress ScriptedDevice::readKey() {
    if (script_.empty() || script_.front().looks > 0) {
        throw ScriptExhausted();
    }
    const Entry entry = script_.front();
    script_.pop_front();
    if (entry.signal != 0) {
        throw ProgramEnd{exitAfterSignal(entry.signal)};
    }
    if (entry.isBreak) {
        breakPending_ = true;
    }
    return entry.key;
}

bool ScriptedDevice::showGraphics(const GraphicsScreen& graphics) {
    if (graphicsRefused_) {
        return false;
    }
    lastFramebuffer_ = graphics.framebuffer();
    lastTexts_ = graphics.texts();
    graphicsShown_ = true;
    return true;
}

bool ScriptedDevice::takeBreak() {
    if (!script_.empty() && script_.front().looks > 0 && --script_.front().looks == 0) {
        const Entry entry = script_.front();
        script_.pop_front();
        if (entry.signal != 0) {
            throw ProgramEnd{exitAfterSignal(entry.signal)};
        }
        breakPending_ = true;
    }
    const bool pending = breakPending_;
    breakPending_ = false;
    return pending;
}

}  // namespace kavren
