#include <gtest/gtest.h>

#include "base/upper_case.h"

namespace kavren::test {
namespace {

TEST(UpperCase, ChangesOnlyAToZ) {
    EXPECT_EQ(upperCased("demo.dat"), "DEMO.DAT");
    EXPECT_EQ(upperCased("a-z_0@[`{~"), "A-Z_0@[`{~");
    EXPECT_EQ(upperCased("\x84\xe4\x81x"), "\x84\xe4\x81X");
    EXPECT_EQ(upperCased(""), "");
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        const bool lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(upperCase(byte), lower ? c - 32 : c) << c;
    }
}

}  // namespace
}  // namespace kavren::test
