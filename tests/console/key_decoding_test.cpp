#include "console/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "console/code_page_437.h"

namespace kavren {
namespace {

struct KeyCase {
    TerminalKey key;
    bool extended;
    int code;
};

TEST(KeyDecoding, TerminalKeysBecomeConsoleCodes) {
    const KeyCase cases[] = {
        {{true, KEY_UP}, true, 72},     {{true, KEY_DOWN}, true, 80},
        {{true, KEY_LEFT}, true, 75},   {{true, KEY_RIGHT}, true, 77},
        {{true, KEY_PPAGE}, true, 73},  {{true, KEY_NPAGE}, true, 81},
        {{true, KEY_HOME}, true, 71},   {{true, KEY_END}, true, 79},
        {{true, KEY_IC}, true, 82},     {{true, KEY_DC}, true, 83},
        {{true, KEY_BTAB}, true, 15},   {{true, KEY_F(1)}, true, 59},
        {{true, KEY_F(10)}, true, 68},  {{true, KEY_F(11)}, true, 133},
        {{true, KEY_F(12)}, true, 134}, {{true, KEY_BACKSPACE}, false, 8},
        {{true, KEY_ENTER}, false, 13}, {{false, 127}, false, 8},
        {{false, 8}, false, 8},         {{false, '\r'}, false, 13},
        {{false, '\t'}, false, 9},      {{false, 27}, false, 27},
        {{false, 1}, false, 1},         {{false, 26}, false, 26},
        {{false, 'a'}, false, 'a'},     {{false, '~'}, false, '~'},
        {{false, 0xE9}, false, 130},    {{false, 0x2550}, false, 205},
        {{false, 0x00FC}, false, 129},
    };
    for (const KeyCase& c : cases) {
        auto press = decodeKey(c.key);
        ASSERT_TRUE(press.has_value()) << c.key.value;
        EXPECT_EQ(press->extended, c.extended) << c.key.value;
        EXPECT_EQ(press->code, c.code) << c.key.value;
    }
}

TEST(KeyDecoding, KeysWithoutMeaningGiveNothing) {
    EXPECT_FALSE(decodeKey({true, KEY_MOUSE}).has_value());
    EXPECT_FALSE(decodeKey({true, KEY_F(13)}).has_value());
    EXPECT_FALSE(decodeKey({false, 0x4E2D}).has_value());  // a CJK character has no code
    EXPECT_FALSE(decodeKey({false, 0x1F600}).has_value());
}

TEST(CodePage437, GlyphsOfTheCodesTheProgramShows) {
    EXPECT_EQ(glyphOf(17), U'\u25C4');
    EXPECT_EQ(glyphOf(24), U'\u2191');
    EXPECT_EQ(glyphOf(25), U'\u2193');
    EXPECT_EQ(glyphOf(26), U'\u2192');
    EXPECT_EQ(glyphOf(27), U'\u2190');
    EXPECT_EQ(glyphOf(205), U'\u2550');
    EXPECT_EQ(glyphOf(217), U'\u2518');
    EXPECT_EQ(glyphOf(219), U'\u2588');
    EXPECT_EQ(glyphOf(254), U'\u25A0');
    EXPECT_EQ(glyphOf('A'), U'A');
    EXPECT_EQ(glyphOf(0), U' ');
}

TEST(CodePage437, EveryPrintableGlyphMapsBackToItsCode) {
    for (int code = 32; code < 256; ++code) {
        auto back = codeOfCharacter(glyphOf(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
}

}  // namespace
}  // namespace kavren
