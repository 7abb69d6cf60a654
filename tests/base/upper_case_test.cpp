#include <gtest/gtest.h>

#include "base/upper_case.h"

namespace kavren::test {
namespace {

TEST(LetterCase, ChangesOnlyAToZ) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"demo.DAT", "DEMO.DAT", "demo.dat"},
        {"a-z_0@[`{~A-Z", "A-Z_0@[`{~A-Z", "a-z_0@[`{~a-z"},
        {"\x84\xe4\x81x\x8e\xc4\x9aX", "\x84\xe4\x81X\x8e\xc4\x9aX", "\x84\xe4\x81x\x8e\xc4\x9ax"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upperCased(c.text), c.upper) << c.text;
        EXPECT_EQ(lowerCased(c.text), c.lower) << c.text;
    }
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        EXPECT_EQ(upperCase(byte), c >= 'a' && c <= 'z' ? c - 32 : c) << c;
        EXPECT_EQ(lowerCase(byte), c >= 'A' && c <= 'Z' ? c + 32 : c) << c;
    }
}

}  // namespace
}  // namespace kavren::test
