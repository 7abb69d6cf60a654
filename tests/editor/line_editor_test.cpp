#include "editor/line_editor.h"

#include <string>
#include <vector>

#include "console/emphasis.h"
#include "editor/editor_fixture.h"
#include "editor/message_line.h"

namespace kavren::test {
namespace {

constexpr int Column = 20;
constexpr int Row = 4;  // of the editing area
const std::string OldText = "old text";
const std::string OldMessage = "An earlier message";

// The field as a page draws it, with a message standing on the message line.
void drawField(FramedConsole& f, int width, const std::string& text) {
    emphasisOn(f.console);
    f.console.moveCursor(Column - 1, Row);
    f.console.write(std::string(static_cast<std::size_t>(width) + 1, ' '));
    f.console.moveCursor(Column, Row);
    f.console.write(text);
    showMessage(f.console, OldMessage);
    emphasisOff(f.console);
}

const Key Right = Key::scan(ScanCode::Right);
const Key Enter = Key::plain(KeyCode::Enter);
const Key BackSpace = Key::plain(KeyCode::BackSpace);

std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) {
        keys.push_back(Key::plain(static_cast<std::uint8_t>(c)));
    }
    return keys;
}
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LineCase {
    const char* name;
    int width;
    TypingHint hint;  // what the message line holds once typing has begun
    std::vector<Key> keys;
    std::string text;  // what editLine gives back
    EditKey key;
    int beeps;  // besides the one of the earlier message
    std::size_t keysLeft;
    std::string field;  // the field's cells afterwards; empty: the screen is untouched
    int cursorColumn;
};

const std::string Blank10(10, ' ');
constexpr TypingHint Plain = TypingHint::None;
constexpr TypingHint Hinted = TypingHint::GraphHint;

const LineCase LineCases[] = {
    {"first key Right returns at once",
     10,
     Plain,
     {Right},
     OldText,
     EditKey::Right,
     0,
     0,
     "",
     Column},
    {"first key Esc", 10, Plain, {Key::plain(27)}, OldText, EditKey::Escape, 0, 0, "", Column},
    {"first key Up", 10, Plain, {Key::scan(72)}, OldText, EditKey::Up, 0, 0, "", Column},
    {"first key Ctrl-G", 10, Plain, {Key::plain(7)}, OldText, EditKey::Graph, 0, 0, "", Column},
    {"first key PgUp", 10, Plain, {Key::scan(73)}, OldText, EditKey::PageUp, 0, 0, "", Column},
    {"first key Shift-Tab", 10, Plain, {Key::scan(15)}, OldText, EditKey::Left, 0, 0, "", Column},
    {"first key Ctrl-X", 10, Plain, {Key::plain(24)}, OldText, EditKey::Down, 0, 0, "", Column},
    {"first key PgDn", 10, Plain, {Key::scan(81)}, OldText, EditKey::PageDown, 0, 0, "", Column},
    {"first key PgDn on a component page",
     10,
     Hinted,
     {Key::scan(81)},
     OldText,
     EditKey::PageDown,
     0,
     0,
     "",
     Column},
    {"BackSpace before typing is ignored without a sound",
     10,
     Plain,
     {BackSpace, BackSpace, Enter},
     OldText,
     EditKey::Right,
     0,
     0,
     "",
     Column},
    {"a refused first key beeps and changes nothing",
     10,
     Plain,
     {Key::scan(ScanCode::F1), Enter},
     OldText,
     EditKey::Right,
     1,
     0,
     "",
     Column},
    {"the first character replaces the old text", 10, Plain, typed("ab") + std::vector{Enter}, "ab",
     EditKey::Right, 0, 0, "ab" + std::string(8, ' '), Column + 2},
    {"two characters, three BackSpaces: empty", 10, Plain,
     typed("ab") + std::vector{BackSpace, BackSpace, BackSpace, Right}, "", EditKey::Right, 0, 0,
     Blank10, Column},
    {"BackSpace after typing takes the last character", 10, Plain,
     typed("abc") + std::vector{BackSpace} + typed("d") + std::vector{Enter}, "abd", EditKey::Right,
     0, 0, "abd" + std::string(7, ' '), Column + 3},
    {"Esc after 1 and 2 gives 12", 10, Plain, typed("12") + std::vector{Key::plain(27)}, "12",
     EditKey::Escape, 0, 0, "12" + std::string(8, ' '), Column + 2},
    {"refused keys while typing beep and change nothing", 10, Plain,
     typed("1") + std::vector{Key::scan(ScanCode::Home), Key::plain(127), Key::plain(1)} +
         typed("2") + std::vector{Key::plain(9)},
     "12", EditKey::Right, 3, 0, "12" + std::string(8, ' '), Column + 2},
    {"ten characters end a field of 10 by themselves", 10, Plain, typed("0123456789z"),
     "0123456789", EditKey::Right, 0, 1, "0123456789", Column + 10},
    {"a field of 1 ends with its first character", 1, Plain, typed("7z"), "7", EditKey::Right, 0, 1,
     "7", Column + 1},
    {"a blank is a character like any other", 10, Plain, typed(" ") + std::vector{Key::scan(80)},
     " ", EditKey::Down, 0, 0, Blank10, Column + 1},
};

TEST(EditLine, KeyScripts) {
    for (const LineCase& c : LineCases) {
        SCOPED_TRACE(c.name);
        FramedConsole f;
        drawField(f, c.width, OldText);
        const int beepsBefore = f.device.beeps();
        f.pressAll(c.keys);
        const Screen before = f.screen();

        std::string text = OldText;
        EXPECT_EQ(editLine(f.console, Column, Row, c.width, text, c.hint), c.key);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(f.device.beeps() - beepsBefore, c.beeps);
        EXPECT_EQ(f.device.keysLeft(), c.keysLeft);
        EXPECT_EQ(f.console.cursorColumn(), c.cursorColumn);
        EXPECT_EQ(f.console.cursorRow(), Row);
        if (c.field.empty()) {
            // Nothing typed: the old text and the message stay, nothing was redrawn.
            Screen expected = before;
            expected.cursorColumn = Column;
            expected.cursorRow = screenRow(Row);
            EXPECT_EQ(f.screen(), expected);
        } else {
            const int width = static_cast<int>(c.field.size());
            EXPECT_EQ(f.text(Column, screenRow(Row), width), c.field);
            EXPECT_TRUE(allAttributes(f.screen(), Column - 1, screenRow(Row), Column + width - 1,
                                      screenRow(Row), Emphasis));
        }
    }
}

TEST(EditLine, TypingClearsTheMessageLineAndWritesTheHintWhenAsked) {
    for (TypingHint hint : {Plain, Hinted}) {
        SCOPED_TRACE(static_cast<int>(hint));
        FramedConsole f;
        drawField(f, 10, OldText);
        // The message stays through a field left with an ending key ...
        f.pressAll(std::vector{Enter});
        std::string text = OldText;
        editLine(f.console, Column, Row, 10, text, hint);
        EXPECT_EQ(f.text(33, 23, OldMessage.size()), OldMessage);
        // ... and goes with the first character typed into the next one.
        f.pressAll(typed("a"));
        f.pressAll(std::vector{Enter});
        editLine(f.console, Column, Row + 2, 10, text, hint);
        const bool hinted = hint == Hinted;
        EXPECT_EQ(rowText(f.screen(), 23), std::string(hinted ? 59 : 80, ' ') +
                                               (hinted ? "Ctrl-G for graphics" : "") +
                                               std::string(hinted ? 2 : 0, ' '));
        EXPECT_TRUE(allAttributes(f.screen(), 1, 23, 80, 23, Normal));
    }
}

TEST(EditLine, LeavesEmphasisOnOnceTypingHasBegun) {
    FramedConsole f;
    f.pressAll(typed("a") + std::vector{Enter});
    std::string text;
    editLine(f.console, Column, Row, 10, text, Plain);
    f.console.write("x");
    EXPECT_EQ(f.attribute(Column + 2, screenRow(Row)), Emphasis);

    // After an immediate return the colours are those of the caller.
    emphasisOff(f.console);
    f.pressAll(std::vector{Enter});
    editLine(f.console, Column, Row + 2, 10, text, Plain);
    f.console.write("y");
    EXPECT_EQ(f.attribute(Column, screenRow(Row + 2)), Normal);
}

TEST(EditLine, AnOverLongOldTextComesBackWholeWhenNothingIsTyped) {
    FramedConsole f;
    const std::string longName(60, 'L');
    f.pressAll(std::vector{Key::scan(80)});
    std::string text = longName;
    EXPECT_EQ(editLine(f.console, Column, Row, 35, text, Plain), EditKey::Down);
    EXPECT_EQ(text, longName);
}

}  // namespace
}  // namespace kavren::test
