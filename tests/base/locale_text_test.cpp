#include "base/locale_text.h"

#include <gtest/gtest.h>

#include <clocale>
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

// The locale's character set answers for ASCII without the locale, exactly as every character
// set it can be does; beyond ASCII it answers as LC_CTYPE is when asked (here the C locale,
// then C.UTF-8, then the C locale again), whatever it answered before.
TEST(LocaleCharset, TheLocalesAnswersForAsciiAndBeyond) {
    using Status = DecodedCharacter::Status;
    const LocaleCharset& locale = LocaleCharset::current();
    const auto same = [](const DecodedCharacter& a, const DecodedCharacter& b) {
        return a.status == b.status && a.character == b.character && a.length == b.length;
    };
    for (int code = 0; code < 0x80; ++code) {
        const std::string byte(1, static_cast<char>(code));
        for (const LocaleCharset& other : {LocaleCharset::utf8(), LocaleCharset::ascii()}) {
            EXPECT_TRUE(same(locale.decode(byte), other.decode(byte))) << code;
            EXPECT_EQ(locale.encode(static_cast<char32_t>(code)),
                      other.encode(static_cast<char32_t>(code)))
                << code;
        }
        EXPECT_EQ(locale.decode(byte).status, Status::Complete) << code;
        EXPECT_EQ(locale.encode(static_cast<char32_t>(code)), byte) << code;
    }
    const std::string beyond = "\xC3\x89";  // É in UTF-8
    struct Case {
        const char* ctype;
        LocaleCharset like;
        bool utf8;
    };
    const Case cases[] = {
        {"C", LocaleCharset::ascii(), false},
        {"C.UTF-8", LocaleCharset::utf8(), true},
        {"C", LocaleCharset::ascii(), false},
    };
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctype);
        if (std::setlocale(LC_CTYPE, c.ctype) == nullptr) {
            std::setlocale(LC_CTYPE, before.c_str());
            GTEST_SKIP() << "no " << c.ctype << " locale";
        }
        EXPECT_EQ(locale.isUtf8(), c.utf8);
        EXPECT_TRUE(same(locale.decode(beyond), c.like.decode(beyond)));
        EXPECT_EQ(locale.encode(U'\u00C9'), c.like.encode(U'\u00C9'));
        EXPECT_EQ(printableText("D" + beyond + "MO", locale),
                  printableText("D" + beyond + "MO", c.like));
    }
    std::setlocale(LC_CTYPE, before.c_str());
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
