#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavren {

// One character taken from the front of some bytes.
struct DecodedCharacter {
    enum class Status {
        Complete,    // `character` from the first `length` bytes
        Incomplete,  // the bytes so far begin a character; more are needed
        Invalid,     // the first `length` bytes (at least one) form no character
    };
    Status status = Status::Invalid;
    char32_t character = 0;
    std::size_t length = 0;
};

// How the locale writes characters as bytes: UTF-8, or one byte per character by a table
// (the C locale and the other single-byte character sets). Every such set writes ASCII, the
// characters below 128, as those bytes alike.
class LocaleCharset {
  public:
    LocaleCharset() = default;  // UTF-8
    static LocaleCharset utf8();
    // The C locale's ASCII: bytes 128 to 255 are no character.
    static LocaleCharset ascii();
    // The character set of the C library's locale (LC_CTYPE), looked at only when a byte or
    // a character beyond ASCII is asked about (and then as the locale is at that moment): a
    // text all of ASCII needs no locale, and LC_CTYPE is taken at the first question that
    // does (see needCharacterType).
    static const LocaleCharset& current();

    bool isUtf8() const { return followsLocale_ ? ofLocaleNow().isUtf8() : utf8_; }
    // The first character of `bytes` (which must not be empty).
    DecodedCharacter decode(std::string_view bytes) const;
    // The bytes of `character`, if the character set has it.
    std::optional<std::string> encode(char32_t character) const;

  private:
    struct FollowingTheLocale {};
    explicit constexpr LocaleCharset(FollowingTheLocale) : followsLocale_(true) {}

    // The character set that LC_CTYPE names now, worked out once for each locale.
    static const LocaleCharset& ofLocaleNow();
    // The same, worked out from the C library.
    static LocaleCharset ofCLibrary();

    static constexpr char32_t None = 0xFFFFFFFF;
    bool followsLocale_ = false;  // current(): the answers beyond ASCII are ofLocaleNow()'s
    bool utf8_ = true;
    std::array<char32_t, 256> singleBytes_{};  // a single-byte set's characters, or None
};

// The first UTF-8 character of `bytes`; an invalid sequence counts as its longest start
// that could have begun a character (at least one byte).
DecodedCharacter decodeUtf8(std::string_view bytes);
void appendUtf8(std::string& text, char32_t character);

// Whether a character is one that a terminal shows rather than acts on: not a C0 or C1
// control, not DEL, not a line or paragraph separator and not an invisible format control
// (zero-width and direction marks).
bool isPrintingCharacter(char32_t character);

// Appends \xNN for `byte` (two upper-case hexadecimal digits).
void appendEscapedByte(std::string& text, unsigned char byte);

// `bytes` made safe to show: every byte that is not part of a printing character of
// `charset` becomes \xNN (two upper-case hexadecimal digits).
std::string printableText(std::string_view bytes, const LocaleCharset& charset);

}  // namespace kavren
