#include "base/locale_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <cwchar>

#include "base/locale_categories.h"

namespace kavren {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The range that the second byte of a sequence must lie in, which rules out overlong
// forms, surrogates and code points above U+10FFFF.
void secondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) {
        low = 0xA0;
    } else if (lead == 0xED) {
        high = 0x9F;
    } else if (lead == 0xF0) {
        low = 0x90;
    } else if (lead == 0xF4) {
        high = 0x8F;
    }
}

}  // namespace

DecodedCharacter decodeUtf8(std::string_view bytes) {
    using Status = DecodedCharacter::Status;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {Status::Complete, lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {Status::Invalid, 0, 1};
    }
    unsigned char low = 0, high = 0;
    secondByteRange(lead, low, high);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return {Status::Incomplete, 0, i};
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool fits = i == 1 ? byte >= low && byte <= high : isContinuation(byte);
        if (!fits) {
            return {Status::Invalid, 0, i};
        }
        value = (value << 6) | (byte & 0x3F);
    }
    return {Status::Complete, value, length};
}

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

LocaleCharset LocaleCharset::utf8() {
    return LocaleCharset{};
}

LocaleCharset LocaleCharset::ascii() {
    LocaleCharset charset;
    charset.utf8_ = false;
    for (int byte = 0; byte < 256; ++byte) {
        charset.singleBytes_[byte] = byte < 0x80 ? static_cast<char32_t>(byte) : None;
    }
    return charset;
}

const LocaleCharset& LocaleCharset::current() {
    static constexpr LocaleCharset Locale{FollowingTheLocale{}};
    return Locale;
}

LocaleCharset LocaleCharset::ofCLibrary() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr &&
        (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) {
        return utf8();
    }
    LocaleCharset charset = ascii();
    for (int byte = 0x80; byte < 256; ++byte) {
        const std::wint_t wide = std::btowc(byte);
        if (wide != WEOF) {
            charset.singleBytes_[byte] = static_cast<char32_t>(wide);
        }
    }
    return charset;
}

const LocaleCharset& LocaleCharset::ofLocaleNow() {
    needCharacterType();
    struct Known {
        std::string locale;
        LocaleCharset charset;
    };
    static std::optional<Known> known;
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    const std::string_view name = locale != nullptr ? locale : "";
    if (!known || known->locale != name) {
        known = Known{std::string(name), ofCLibrary()};
    }
    return known->charset;
}

DecodedCharacter LocaleCharset::decode(std::string_view bytes) const {
    if (followsLocale_) {
        // ASCII reads alike in every character set; the locale is asked about the rest.
        const auto lead = static_cast<unsigned char>(bytes[0]);
        if (lead < 0x80) {
            return {DecodedCharacter::Status::Complete, lead, 1};
        }
        return ofLocaleNow().decode(bytes);
    }
    if (utf8_) {
        return decodeUtf8(bytes);
    }
    const char32_t c = singleBytes_[static_cast<unsigned char>(bytes[0])];
    if (c == None) {
        return {DecodedCharacter::Status::Invalid, 0, 1};
    }
    return {DecodedCharacter::Status::Complete, c, 1};
}

std::optional<std::string> LocaleCharset::encode(char32_t character) const {
    if (followsLocale_) {
        if (character < 0x80) {
            return std::string(1, static_cast<char>(character));
        }
        return ofLocaleNow().encode(character);
    }
    if (utf8_) {
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            return std::nullopt;
        }
        std::string bytes;
        appendUtf8(bytes, character);
        return bytes;
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (singleBytes_[byte] == character) {
            return std::string(1, static_cast<char>(byte));
        }
    }
    return std::nullopt;
}

void appendEscapedByte(std::string& text, unsigned char byte) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    text += "\\x";
    text += Digits[byte >> 4];
    text += Digits[byte & 15];
}

bool isPrintingCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return false;  // C0 controls, DEL, C1 controls
    }
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
        (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF) {
        return false;  // zero-width, separators, direction controls
    }
    return true;
}

std::string printableText(std::string_view bytes, const LocaleCharset& charset) {
    std::string text;
    while (!bytes.empty()) {
        const DecodedCharacter decoded = charset.decode(bytes);
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        if (decoded.status == DecodedCharacter::Status::Complete &&
            isPrintingCharacter(decoded.character)) {
            text.append(bytes.substr(0, length));
        } else {
            for (std::size_t i = 0; i < length; ++i) {
                appendEscapedByte(text, static_cast<unsigned char>(bytes[i]));
            }
        }
        bytes.remove_prefix(length);
    }
    return text;
}

}  // namespace kavren
