#include "editor/edit_key.h"

#include "console/keys.h"

namespace kavren {

namespace {

struct KeyMapping {
    KeyPress press;
    EditKey key;
};

constexpr KeyPress plain(std::uint8_t code) {
    return KeyPress{false, code};
}
constexpr KeyPress extended(std::uint8_t scanCode) {
    return KeyPress{true, scanCode};
}

// Every key that gives an EditKey, apart from the printable characters, which stand for
// themselves. The control codes keep their value as the EditKey (Ctrl-D is Right, Ctrl-E
// Up, Ctrl-G Graph ...), so that the editor can also be driven without arrow keys.
constexpr KeyMapping EditKeyTable[] = {
    {plain(KeyCode::Escape), EditKey::Escape},
    {plain(KeyCode::Tab), EditKey::Right},
    {plain(KeyCode::Enter), EditKey::Right},
    {plain(KeyCode::CtrlD), EditKey::Right},
    {extended(ScanCode::Right), EditKey::Right},
    {plain(KeyCode::CtrlE), EditKey::Up},
    {extended(ScanCode::Up), EditKey::Up},
    {plain(KeyCode::Bell), EditKey::Graph},
    {plain(KeyCode::BackSpace), EditKey::BackSpace},
    {plain(KeyCode::CtrlQ), EditKey::PageUp},
    {extended(ScanCode::PageUp), EditKey::PageUp},
    {plain(KeyCode::CtrlS), EditKey::Left},
    {extended(ScanCode::Left), EditKey::Left},
    {extended(ScanCode::ShiftTab), EditKey::Left},
    {plain(KeyCode::CtrlX), EditKey::Down},
    {extended(ScanCode::Down), EditKey::Down},
    {plain(KeyCode::CtrlZ), EditKey::PageDown},
    {extended(ScanCode::PageDown), EditKey::PageDown},
};

}  // namespace

std::optional<EditKey> editKeyOf(KeyPress press) {
    if (!press.extended && press.code >= 32 && press.code <= 126) {
        return static_cast<EditKey>(press.code);
    }
    for (const KeyMapping& mapping : EditKeyTable) {
        if (mapping.press == press) {
            return mapping.key;
        }
    }
    return std::nullopt;
}

EditKey readEditKey(Console& console) {
    for (;;) {
        // An extended key comes as a 0 and its scan code; both are taken together.
        if (std::optional<EditKey> key = editKeyOf(console.readKeyPress())) {
            return *key;
        }
        console.write("\a");
    }
}

}  // namespace kavren
