#include "terminal/terminal_look.h"

#include <gtest/gtest.h>

namespace kavren::test {
namespace {

// The terminal's colour numbers: bit 0 red, bit 1 green, bit 2 blue, bit 3 bright.
constexpr short Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6,
                White = 7;

TEST(TerminalLook, EveryPcColourHasItsTerminalNumber) {
    // PC order: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
    const short expected[16] = {Black,   Blue,        Green,      Cyan,     Red,       Magenta,
                                Yellow,  White,       8 + Black,  8 + Blue, 8 + Green, 8 + Cyan,
                                8 + Red, 8 + Magenta, 8 + Yellow, 8 + White};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(terminalColour(pc), expected[pc]) << pc;
        const TerminalLook letters =
            terminalLook(static_cast<std::uint8_t>(pc), TerminalColours::Sixteen);
        EXPECT_EQ(letters.foreground, expected[pc]) << pc;
        EXPECT_EQ(letters.background, Black) << pc;
        EXPECT_FALSE(letters.bold || letters.blink || letters.reverse) << pc;
    }
    for (int pc = 0; pc < 8; ++pc) {
        const TerminalLook look =
            terminalLook(static_cast<std::uint8_t>(pc << 4), TerminalColours::Sixteen);
        EXPECT_EQ(look.background, expected[pc]) << pc;
        EXPECT_EQ(look.foreground, Black) << pc;
    }
}

struct LookCase {
    std::uint8_t attribute;
    TerminalColours colours;
    TerminalLook look;
};

TEST(TerminalLook, BlinkBrightLettersAndTerminalsWithFewerColours) {
    const LookCase cases[] = {
        // The program's own colours on a 16-colour terminal.
        {0x0F, TerminalColours::Sixteen, {8 + White, Black, false, false, false}},
        {0x70, TerminalColours::Sixteen, {Black, White, false, false, false}},
        {0xF0, TerminalColours::Sixteen, {Black, White, false, true, false}},
        {0x07, TerminalColours::Sixteen, {White, Black, false, false, false}},
        // The background has no bright half: bit 7 is blink, whatever the letters are.
        {0x8F, TerminalColours::Sixteen, {8 + White, Black, false, true, false}},
        // Eight colours: a bright letter is its dark colour in bold.
        {0x0F, TerminalColours::Eight, {White, Black, true, false, false}},
        {0x0C, TerminalColours::Eight, {Red, Black, true, false, false}},
        {0x70, TerminalColours::Eight, {Black, White, false, false, false}},
        {0xF0, TerminalColours::Eight, {Black, White, false, true, false}},
        {0x1E, TerminalColours::Eight, {Yellow, Blue, true, false, false}},
        // No colours: emphasis is reverse video, bright letters bold.
        {0x0F, TerminalColours::None, {White, Black, true, false, false}},
        {0x70, TerminalColours::None, {White, Black, false, false, true}},
        {0xF0, TerminalColours::None, {White, Black, false, true, true}},
        {0x07, TerminalColours::None, {White, Black, false, false, false}},
    };
    for (const LookCase& c : cases) {
        EXPECT_EQ(terminalLook(c.attribute, c.colours), c.look)
            << "attribute " << int(c.attribute) << ", colours " << int(c.colours);
    }
}

TEST(TerminalLook, NoColorSetAndNotEmptyTurnsTheColoursOff) {
    struct Case {
        int colourCount;
        const char* noColor;
        TerminalColours colours;
    };
    // clang-format off
    const Case cases[] = {
        {256, nullptr, TerminalColours::Sixteen},
        {16, nullptr, TerminalColours::Sixteen},
        {8, nullptr, TerminalColours::Eight},
        {0, nullptr, TerminalColours::None},
        {-1, nullptr, TerminalColours::None},
        {256, "", TerminalColours::Sixteen},  // set but empty: no request
        {256, "1", TerminalColours::None},
        {8, "yes", TerminalColours::None},
        {256, "0", TerminalColours::None},    // any text at all
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(chosenColours(c.colourCount, c.noColor), c.colours)
            << c.colourCount << " colours, NO_COLOR " << (c.noColor ? c.noColor : "not set");
    }
}

}  // namespace
}  // namespace kavren::test
