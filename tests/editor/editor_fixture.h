#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keys.h"
#include "console/scripted_device.h"
#include "editor/edit_frame.h"
#include "support/screen_text.h"

namespace kavren::test {

inline constexpr std::uint8_t Normal = 0x0F;    // bright white on black
inline constexpr std::uint8_t Emphasis = 0x70;  // black on light grey
inline constexpr std::uint8_t Blinking = 0xF0;  // blinking black on light grey

// Screen row of row r of the editing area.
constexpr int screenRow(int areaRow) {
    return areaRow + EditingAreaTop - 1;
}

// One key as a script gives it.
struct Key {
    KeyPress press;
    static Key plain(std::uint8_t code) { return Key{KeyPress{false, code}}; }
    static Key scan(std::uint8_t code) { return Key{KeyPress{true, code}}; }
};

// A console with the editor's frame drawn, so that the window is the editing area, on a
// scripted keyboard.
struct FramedConsole {
    FramedConsole() { drawEditFrame(console, "DEMO.DAT"); }

    void press(const Key& key) {
        if (key.press.extended) {
            device.pressExtended(key.press.code);
        } else {
            device.press(key.press.code);
        }
    }
    template <typename Keys>
    void pressAll(const Keys& keys) {
        for (const Key& key : keys) {
            press(key);
        }
    }
    void type(std::string_view keys) { device.type(keys); }

    const Screen& screen() const { return console.screen(); }
    std::string text(int column, int row, int length) const {
        return textAt(console.screen(), column, row, length);
    }
    std::uint8_t attribute(int column, int row) const {
        return attributeAt(console.screen(), column, row);
    }

    ScriptedDevice device;
    Console console{device};
};

class EditorScreen : public ::testing::Test, public FramedConsole {};

}  // namespace kavren::test
