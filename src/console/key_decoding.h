#pragma once

#include <optional>

#include "console/device.h"

namespace kavren {

// What the terminal reported for one key: an ncurses function-key code, or a
// typed character (Unicode).
struct TerminalKey {
    bool functionKey = false;
    int value = 0;  // a KEY_* code, or a character
    friend bool operator==(const TerminalKey&, const TerminalKey&) = default;
};

// The console's key for a terminal key: a code page 437 code (Enter 13, BackSpace 8,
// Ctrl-A to Ctrl-Z 1 to 26) or an extended key with its PC scan code. Keys that
// mean nothing to the program give nothing.
std::optional<KeyPress> decodeKey(TerminalKey key);

}  // namespace kavren
