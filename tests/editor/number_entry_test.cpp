#include "editor/number_entry.h"

#include <cmath>
#include <optional>
#include <string>

#include "console/emphasis.h"
#include "data/entry_rules.h"
#include "editor/editor_fixture.h"
#include "editor/message_line.h"

namespace kavren::test {
namespace {

constexpr int Column = 31;
constexpr int Row = 16;

struct EntryCase {
    std::string typed;  // typed into the field, then Enter; "" for Enter alone
    std::string stored;
    std::optional<double> value;  // nothing: illegal
    std::string shown;            // what the field shows while it is edited again or after
};

// The keys of `typed`, in which '~' stands for a BackSpace, then Enter unless the field is
// full and has ended by itself.
void typeInto(FramedConsole& f, const std::string& typed) {
    for (char c : typed) {
        f.device.press(c == '~' ? KeyCode::BackSpace : static_cast<std::uint8_t>(c));
    }
    if (typed.size() < 10) {
        f.device.press(KeyCode::Enter);
    }
}

const EntryCase EntryCases[] = {
    {"0.5", "0.5", 0.5, "0.5"},
    {"+2", "+2", 2, "+2"},
    {"-3.25", "-3.25", -3.25, "-3.25"},
    {"1e5", "1e5", 100000, "1e5"},
    {"1.5E-3", "1.5E-3", 0.0015, "1.5E-3"},
    {"  7  ", "7", 7, "  7"},
    {".5", "0.5", 0.5, ".5"},
    {"5.", "5.0", 5, "5."},
    {"-.5", "-0.5", -0.5, "-.5"},
    {"5.e3", "5.0e3", 5000, "5.e3"},
    {".e2", "0.0e2", 0, ".e2"},
    {"-.12345678", "-0.1234567", -0.1234567, "-.12345678"},
    {"123456789.", "123456789.", std::nullopt, "123456789."},
    {".", "  ", std::nullopt, "."},
    {"", "", std::nullopt, ""},
    {"5~", "", std::nullopt, ""},
    {"1 000", "1 000", std::nullopt, "1 000"},
    {"1.2.3", "1.2.3", std::nullopt, "1.2.3"},
    {"e5", "e5", std::nullopt, "e5"},
    {"5.e", "5.0e", std::nullopt, "5.e"},
    {"1e64", "1e64", std::nullopt, "1e64"},
    {"1e39", "1e39", std::nullopt, "1e39"},
    {"2e38", "2e38", std::nullopt, "2e38"},
    {"1e-50", "1e-50", 0, "1e-50"},
};

// Each case through the field: typed, Enter, then what number entry stored and whether it
// let the user go. An illegal text keeps him in the field: the next key read is then the
// field's again, and the script has none left.
TEST(EditNumber, TypedStoredAndOutcome) {
    for (const EntryCase& c : EntryCases) {
        SCOPED_TRACE("typed [" + c.typed + "]");
        FramedConsole f;
        emphasisOn(f.console);
        NumberText text(c.typed.empty() ? "" : "0.0");
        typeInto(f, c.typed);
        Real value = Real::fromInteger(99);
        std::optional<EditKey> key;
        try {
            key = editNumber(f.console, Column, Row, 10, text, value, TypingHint::None);
        } catch (const ScriptExhausted&) {
        }
        EXPECT_EQ(text.str(), c.stored);
        EXPECT_EQ(f.text(Column, screenRow(Row), 10),
                  c.shown + std::string(10 - c.shown.size(), ' '));
        const std::string messageLine = rowText(f.screen(), 23);
        if (c.value) {
            ASSERT_TRUE(key.has_value());
            EXPECT_EQ(*key, EditKey::Right);
            EXPECT_NEAR(value.toDouble(), *c.value, std::abs(*c.value) * 1e-11);
            EXPECT_EQ(f.device.beeps(), 0);
            EXPECT_EQ(messageLine, std::string(80, ' '));
        } else {
            EXPECT_FALSE(key.has_value()) << "an illegal number left the field";
            EXPECT_EQ(f.device.beeps(), 1);
            EXPECT_EQ(messageLine.substr(30, 23), "  Illegal real number  ");
            // Waiting for the field's first key again, at its first cell.
            EXPECT_EQ(f.console.cursorColumn(), Column);
            EXPECT_EQ(f.console.cursorRow(), Row);
        }
    }
}

TEST(EditNumber, EveryEndingKeyOfAnIllegalTextIsDroppedWithAnotherMessage) {
    FramedConsole f;
    NumberText text("0.0");
    f.type("1x");
    for (std::uint8_t code : {KeyCode::Escape, KeyCode::CtrlZ, KeyCode::CtrlQ, KeyCode::Enter}) {
        f.device.press(code);
    }
    f.device.pressExtended(ScanCode::Down);
    f.type("2");
    f.device.press(KeyCode::Tab);
    Real value;
    EXPECT_EQ(editNumber(f.console, Column, Row, 10, text, value, TypingHint::None),
              EditKey::Right);
    EXPECT_EQ(text.str(), "2");
    EXPECT_EQ(value.toDouble(), 2);
    // The first attempt and four more ending keys on the same text, each with its beep.
    EXPECT_EQ(f.device.beeps(), 5);
    // The message stays until the next typed character, which clears the line.
    EXPECT_EQ(rowText(f.screen(), 23), std::string(80, ' '));
}

TEST(EditNumber, AStoredTextStaysWhenNothingIsTyped) {
    FramedConsole f;
    NumberText text("-1.5E+03");
    f.device.pressExtended(ScanCode::Up);
    Real value;
    EXPECT_EQ(editNumber(f.console, Column, Row, 10, text, value, TypingHint::None), EditKey::Up);
    EXPECT_EQ(text.str(), "-1.5E+03");
    EXPECT_EQ(value.toDouble(), -1500);
}

TEST(CheckDependency, BothEndsPassAndTheMessageComesOnlyOutside) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},     {"1", true},          {"0.0", true},     {"1.0", true},
        {"-0", true},    {"0.5", true},        {"1E0", true},     {"1.01", false},
        {"-0.1", false}, {"1.0000001", false}, {"-1e-30", false}, {"2", false},
    };
    for (const auto& [text, legal] : cases) {
        SCOPED_TRACE(text);
        FramedConsole f;
        EXPECT_EQ(dependencyInRange(text), legal);
        EXPECT_EQ(checkDependency(f.console, text), legal);
        EXPECT_EQ(f.device.beeps(), legal ? 0 : 1);
        EXPECT_EQ(rowText(f.screen(), 23).substr(30, 22),
                  legal ? std::string(22, ' ') : "  Illegal dependency  ");
    }
}

}  // namespace
}  // namespace kavren::test
