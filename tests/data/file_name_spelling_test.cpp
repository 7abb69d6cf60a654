#include <gtest/gtest.h>

#include <string>

#include "data/files.h"

namespace kavren::test {
namespace {

// A name typed in the console's characters and the same name as the file system spells it:
// under UTF-8 each character beyond ASCII is its Unicode form; where the locale has no form
// for it (the C locale) the byte stays as it is. Both ways give each other back.
TEST(FileNameSpelling, TypedNamesAndTheirSpellingInTheLocale) {
    struct Case {
        std::string typed;
        LocaleCharset charset;
        std::string spelled;
    };
    const Case cases[] = {
        {"DEMO.DAT", LocaleCharset::utf8(), "DEMO.DAT"},
        {"D\x90MO.DAT", LocaleCharset::utf8(), "D\xC3\x89MO.DAT"},                    // É
        {"\x84\x94\x81.DAT", LocaleCharset::utf8(), "\xC3\xA4\xC3\xB6\xC3\xBC.DAT"},  // äöü
        {"\xE1.DAT", LocaleCharset::utf8(), "\xC3\x9F.DAT"},                          // ß
        {"D\x90MO.DAT", LocaleCharset::ascii(), "D\x90MO.DAT"},
        {"SUB/\x9C.DAT", LocaleCharset::utf8(), "SUB/\xC2\xA3.DAT"},  // £
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemFileName(c.typed, c.charset), c.spelled) << c.typed;
        EXPECT_EQ(programFileName(c.spelled, c.charset), c.typed) << c.spelled;
    }
}

// A spelling with bytes that are no character of the locale, or with a character that has
// no code page 437 form, keeps those bytes, so that it reaches the same file again.
TEST(FileNameSpelling, SpellingsWithoutATypedFormAreKept) {
    for (const std::string& spelled :
         {std::string("A\xFF.DAT"), std::string("\xE2\x82\xAC.DAT"), std::string("\xC3.DAT")}) {
        EXPECT_EQ(programFileName(spelled, LocaleCharset::utf8()), spelled);
    }
    EXPECT_EQ(programFileName("\xC3\x89.DAT", LocaleCharset::ascii()), "\xC3\x89.DAT");
}

}  // namespace
}  // namespace kavren::test
