#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/device.h"

namespace kavren {

// The keys that the editor's pages act on. The named values are the ending keys and
// BackSpace; a printable character (32 to 126) is an EditKey of its own code.
enum class EditKey : std::uint8_t {
    Escape = 0,
    Right = 4,
    Up = 5,
    Graph = 7,
    BackSpace = 8,
    PageUp = 17,
    Left = 19,
    Down = 24,
    PageDown = 26,
};

constexpr EditKey printableKey(char c) {
    return static_cast<EditKey>(c);
}
constexpr bool isPrintable(EditKey key) {
    return static_cast<std::uint8_t>(key) >= 32 && static_cast<std::uint8_t>(key) <= 126;
}
constexpr char characterOf(EditKey key) {
    return static_cast<char>(key);
}
// The keys that end a field: every EditKey but BackSpace and the printable characters.
constexpr bool isEndingKey(EditKey key) {
    return key != EditKey::BackSpace && !isPrintable(key);
}

// The EditKey of one key press, or nothing for a key that the editor refuses.
std::optional<EditKey> editKeyOf(KeyPress press);

// Waits for a key that the editor accepts. Every refused key sounds the bell at the
// cursor (which stays where it is) and the next key is read.
EditKey readEditKey(Console& console);

}  // namespace kavren
