#include "editor/edit_key.h"

#include <string>
#include <vector>

#include "editor/editor_fixture.h"

namespace kavren::test {
namespace {

using Keys = EditorScreen;

struct KeyCase {
    const char* name;
    Key key;
    EditKey expected;
};

// Every key the editor acts on, as the keyboard gives it.
const KeyCase AcceptedKeys[] = {
    {"Esc", Key::plain(27), EditKey::Escape},
    {"Right arrow", Key::scan(77), EditKey::Right},
    {"Tab", Key::plain(9), EditKey::Right},
    {"Enter", Key::plain(13), EditKey::Right},
    {"Ctrl-D", Key::plain(4), EditKey::Right},
    {"Up arrow", Key::scan(72), EditKey::Up},
    {"Ctrl-E", Key::plain(5), EditKey::Up},
    {"Ctrl-G", Key::plain(7), EditKey::Graph},
    {"BackSpace", Key::plain(8), EditKey::BackSpace},
    {"PgUp", Key::scan(73), EditKey::PageUp},
    {"Ctrl-Q", Key::plain(17), EditKey::PageUp},
    {"Left arrow", Key::scan(75), EditKey::Left},
    {"Shift-Tab", Key::scan(15), EditKey::Left},
    {"Ctrl-S", Key::plain(19), EditKey::Left},
    {"Down arrow", Key::scan(80), EditKey::Down},
    {"Ctrl-X", Key::plain(24), EditKey::Down},
    {"PgDn", Key::scan(81), EditKey::PageDown},
    {"Ctrl-Z", Key::plain(26), EditKey::PageDown},
    {"blank", Key::plain(' '), printableKey(' ')},
    {"a", Key::plain('a'), printableKey('a')},
    {"Z", Key::plain('Z'), printableKey('Z')},
    {"tilde", Key::plain('~'), printableKey('~')},
};

TEST_F(Keys, EveryKeyOfTheTableGivesItsEditKeyWithoutASound) {
    for (const KeyCase& c : AcceptedKeys) {
        press(c.key);
        EXPECT_EQ(readEditKey(console), c.expected) << c.name;
    }
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_EQ(device.keysLeft(), 0u);
}

TEST_F(Keys, EndingKeysAreTheEightOthersThanBackSpaceAndCharacters) {
    for (const KeyCase& c : AcceptedKeys) {
        const bool ending = c.expected != EditKey::BackSpace && !isPrintable(c.expected);
        EXPECT_EQ(isEndingKey(c.expected), ending) << c.name;
    }
}

struct RefusedCase {
    const char* name;
    std::vector<Key> keys;
};

std::vector<Key> plainRange(int from, int to) {
    std::vector<Key> keys;
    for (int code = from; code <= to; ++code) {
        keys.push_back(Key::plain(static_cast<std::uint8_t>(code)));
    }
    return keys;
}

// The other control codes: every one below 32 but those of the table (0 is the first code
// of an extended key and cannot come alone).
std::vector<Key> otherControlCodes() {
    std::vector<Key> keys;
    for (int code : {1, 2, 3, 6, 10, 11, 12, 14, 15, 16, 18, 20, 21, 22, 23, 25, 28, 29, 30, 31}) {
        keys.push_back(Key::plain(static_cast<std::uint8_t>(code)));
    }
    return keys;
}

const RefusedCase RefusedKeys[] = {
    {"F1", {Key::scan(ScanCode::F1)}},
    {"Home", {Key::scan(ScanCode::Home)}},
    {"Del", {Key::scan(ScanCode::Delete)}},
    {"End, Insert, F10, F12",
     {Key::scan(ScanCode::End), Key::scan(ScanCode::Insert), Key::scan(ScanCode::functionKey(10)),
      Key::scan(ScanCode::F12)}},
    {"an extended key whose scan code is a letter's", {Key::scan('A')}},
    {"Ctrl-A", {Key::plain(1)}},
    {"the other control codes", otherControlCodes()},
    {"127 to 255", plainRange(127, 255)},
};

TEST_F(Keys, RefusedKeysBeepOnceEachAndTheNextValidKeyIsRead) {
    for (const RefusedCase& c : RefusedKeys) {
        SCOPED_TRACE(c.name);
        const int beepsBefore = device.beeps();
        pressAll(c.keys);
        press(Key::plain('x'));
        console.moveCursor(7, 9);
        const Screen before = screen();
        EXPECT_EQ(readEditKey(console), printableKey('x'));
        EXPECT_EQ(device.beeps() - beepsBefore, static_cast<int>(c.keys.size()));
        // The bell leaves the cursor and the screen as they were.
        EXPECT_EQ(screen(), before);
    }
}

}  // namespace
}  // namespace kavren::test
