#include "console/key_decoding.h"

#include <curses.h>

#include <array>
#include <utility>

#include "console/code_page_437.h"
#include "console/keys.h"

namespace kavren {

namespace {

constexpr KeyPress extended(std::uint8_t scanCode) {
    return KeyPress{true, scanCode};
}
constexpr KeyPress plain(std::uint8_t code) {
    return KeyPress{false, code};
}

// The terminal's function keys that have a meaning, with the console key each gives.
const std::array<std::pair<int, KeyPress>, 25> FunctionKeys = {{
    {KEY_UP, extended(ScanCode::Up)},
    {KEY_DOWN, extended(ScanCode::Down)},
    {KEY_LEFT, extended(ScanCode::Left)},
    {KEY_RIGHT, extended(ScanCode::Right)},
    {KEY_PPAGE, extended(ScanCode::PageUp)},
    {KEY_NPAGE, extended(ScanCode::PageDown)},
    {KEY_HOME, extended(ScanCode::Home)},
    {KEY_END, extended(ScanCode::End)},
    {KEY_IC, extended(ScanCode::Insert)},
    {KEY_DC, extended(ScanCode::Delete)},
    {KEY_BTAB, extended(ScanCode::ShiftTab)},
    {KEY_F(1), extended(ScanCode::functionKey(1))},
    {KEY_F(2), extended(ScanCode::functionKey(2))},
    {KEY_F(3), extended(ScanCode::functionKey(3))},
    {KEY_F(4), extended(ScanCode::functionKey(4))},
    {KEY_F(5), extended(ScanCode::functionKey(5))},
    {KEY_F(6), extended(ScanCode::functionKey(6))},
    {KEY_F(7), extended(ScanCode::functionKey(7))},
    {KEY_F(8), extended(ScanCode::functionKey(8))},
    {KEY_F(9), extended(ScanCode::functionKey(9))},
    {KEY_F(10), extended(ScanCode::functionKey(10))},
    {KEY_F(11), extended(ScanCode::functionKey(11))},
    {KEY_F(12), extended(ScanCode::functionKey(12))},
    {KEY_BACKSPACE, plain(KeyCode::BackSpace)},
    {KEY_ENTER, plain(KeyCode::Enter)},
}};

std::optional<KeyPress> decodeFunctionKey(int key) {
    for (const auto& [terminalKey, press] : FunctionKeys) {
        if (terminalKey == key) {
            return press;
        }
    }
    return std::nullopt;
}

std::optional<KeyPress> decodeCharacter(int c) {
    if (c == KeyCode::Delete || c == KeyCode::BackSpace) {
        return plain(KeyCode::BackSpace);  // BackSpace, whatever the terminal sends for it
    }
    if (c >= 0 && c < KeyCode::Delete) {
        return plain(static_cast<std::uint8_t>(c));  // Enter, Tab, Esc, Ctrl-A to Ctrl-Z, text
    }
    if (auto code = codeOfCharacter(static_cast<char32_t>(c))) {
        return plain(*code);
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> decodeKey(TerminalKey key) {
    return key.functionKey ? decodeFunctionKey(key.value) : decodeCharacter(key.value);
}

}  // namespace kavren
