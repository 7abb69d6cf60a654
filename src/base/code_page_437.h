#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/locale_text.h"

namespace kavren {

// The Unicode character that shows a code page 437 byte on a terminal.
char32_t glyphOf(std::uint8_t code);

// The nearest ASCII character to a code page 437 byte's glyph, for a terminal whose locale
// has no characters beyond ASCII: rules and corners as - = | +, blocks and the small square
// as #, arrows and pointers as ^ v < >, accented letters without their accents.
char asciiFormOf(std::uint8_t code);

// The code page 437 byte of a typed character (codes 32 to 255), if it has one.
std::optional<std::uint8_t> codeOfCharacter(char32_t character);

// The code page 437 byte whose glyph a character is (codes 1 to 255: the glyphs of the
// control codes, such as U+25CB for the tab, included), if it is one; the text of a file
// written with glyphOf reads back byte for byte. Code 0 shows as a blank and reads back as
// the blank.
std::optional<std::uint8_t> codeOfGlyph(char32_t character);

// What becomes of the bytes of a character without a code page 437 code, or of bytes that
// are no character of the locale: shown as \xNN, or kept as they are.
enum class UnknownBytes { Escaped, Kept };

// Text in the locale's encoding (a file's name as the file system spells it) as the
// console's code page 437 text: each character as its code, the rest as `unknown` says.
std::string programTextOf(std::string_view localeBytes, const LocaleCharset& charset,
                          UnknownBytes unknown = UnknownBytes::Escaped);

// The program's code page 437 text in the locale's encoding, for lines written to the
// terminal after the program's screen: each byte as its glyph where the locale has it,
// otherwise as its nearest ASCII form.
std::string localeTextOf(std::string_view programText, const LocaleCharset& charset);

}  // namespace kavren
