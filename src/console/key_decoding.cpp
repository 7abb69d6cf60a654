#include "console/key_decoding.h"

#include <curses.h>

#include "console/code_page_437.h"

namespace kavren {

namespace {

KeyPress extendedKey(int scanCode) {
    return KeyPress{true, static_cast<std::uint8_t>(scanCode)};
}
KeyPress characterKey(int code) {
    return KeyPress{false, static_cast<std::uint8_t>(code)};
}

std::optional<KeyPress> decodeFunctionKey(int key) {
    switch (key) {
        case KEY_UP:
            return extendedKey(72);
        case KEY_DOWN:
            return extendedKey(80);
        case KEY_LEFT:
            return extendedKey(75);
        case KEY_RIGHT:
            return extendedKey(77);
        case KEY_PPAGE:
            return extendedKey(73);
        case KEY_NPAGE:
            return extendedKey(81);
        case KEY_HOME:
            return extendedKey(71);
        case KEY_END:
            return extendedKey(79);
        case KEY_IC:
            return extendedKey(82);
        case KEY_DC:
            return extendedKey(83);
        case KEY_BTAB:
            return extendedKey(15);
        case KEY_F(11):
            return extendedKey(133);
        case KEY_F(12):
            return extendedKey(134);
        case KEY_BACKSPACE:
            return characterKey(8);
        case KEY_ENTER:
            return characterKey(13);
        default:
            break;
    }
    if (key >= KEY_F(1) && key <= KEY_F(10)) {
        return extendedKey(59 + (key - KEY_F(1)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> decodeKey(TerminalKey key) {
    if (key.functionKey) {
        return decodeFunctionKey(key.value);
    }
    int c = key.value;
    if (c == 127 || c == 8) {
        return characterKey(8);  // BackSpace, whatever the terminal sends for it
    }
    if (c >= 0 && c < 32) {
        return characterKey(c);  // Enter 13, Tab 9, Esc 27, Ctrl-A to Ctrl-Z
    }
    if (c < 127) {
        return characterKey(c);
    }
    if (auto code = codeOfCharacter(static_cast<char32_t>(c))) {
        return characterKey(*code);
    }
    return std::nullopt;
}

}  // namespace kavren
