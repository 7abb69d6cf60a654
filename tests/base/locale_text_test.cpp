#include "base/locale_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/program_end.h"

namespace kavren::test {
namespace {

// What may reach a terminal from a file's name or a data file's text: every byte that is
// not part of a printing character of the locale as \xNN, the rest as it is.
TEST(PrintableText, NonPrintingAndInvalidBytesAreEscaped) {
    struct Case {
        std::string bytes;
        LocaleCharset charset;
        std::string shown;
    };
    const Case cases[] = {
        {"DEMO.DAT", LocaleCharset::utf8(), "DEMO.DAT"},
        {"D\xC3\x89MO", LocaleCharset::utf8(), "D\xC3\x89MO"},
        {"1\x9B"
         "2J",
         LocaleCharset::utf8(), "1\\x9B2J"},  // a lone byte of no character
        {"\xC2\x9B"
         "2J",
         LocaleCharset::utf8(), "\\xC2\\x9B2J"},  // CSI as a C1 character
        {"a\x07\x1b[2Jb", LocaleCharset::utf8(), "a\\x07\\x1B[2Jb"},
        {"\x7f", LocaleCharset::utf8(), "\\x7F"},
        {"\xE2\x80\xAE"
         "evil",
         LocaleCharset::utf8(), "\\xE2\\x80\\xAEevil"},  // direction
        {"\xFF\xC3", LocaleCharset::utf8(), "\\xFF\\xC3"},
        {"D\xC3\x89MO", LocaleCharset::ascii(), "D\\xC3\\x89MO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableText(c.bytes, c.charset), c.shown) << c.shown;
    }
}

TEST(RuntimeErrorLines, TheReportAndItsEscapedDetail) {
    EXPECT_EQ(
        runtimeErrorLines(RuntimeError{106, "readNumber",
                                       "not a number: 1\x9B"
                                       "2J"},
                          LocaleCharset::utf8()),
        (std::vector<std::string>{"Runtime error 106 at readNumber.", "not a number: 1\\x9B2J"}));
    EXPECT_EQ(runtimeErrorLines(RuntimeError{205, "", ""}, LocaleCharset::utf8()),
              std::vector<std::string>{"Runtime error 205 at KAVREN."});
}

}  // namespace
}  // namespace kavren::test
