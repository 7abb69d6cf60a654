#include "terminal/key_decoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "base/code_page_437.h"
#include "console/keys.h"

namespace kavren {

namespace {

constexpr unsigned char Esc = 0x1B;
constexpr std::size_t MaxSequenceLength = 32;  // longer is no key of any terminal
constexpr std::uint8_t None = ScanCode::NoMeaning;

// The forms of a key, as the columns of the key table.
enum Form { Plain = 0, Shifted = 1, Controlled = 2, Alternate = 3, Forms = 4 };

// One key that terminals send as an escape sequence. `capabilities` are its terminfo names
// in each form; `final` is the last byte of its xterm form (ESC [ 1 ; m final, or ESC O
// final), `numbers` the numbers of its VT220 form (ESC [ n ; m ~); `scanCodes` are what the
// PC keyboard gives for each form (NoMeaning where it has none), or plain key codes when
// `plainCode` is set.
struct KeyRow {
    std::array<const char*, Forms> capabilities;
    char final;
    std::array<int, 2> numbers;
    std::array<std::uint8_t, Forms> scanCodes;
    bool plainCode = false;
};

constexpr std::array<std::uint8_t, Forms> functionKeyCodes(int n) {
    return {ScanCode::functionKey(n), ScanCode::shiftFunctionKey(n), ScanCode::ctrlFunctionKey(n),
            ScanCode::altFunctionKey(n)};
}

// The one table of the terminal's function keys. Terminfo numbers the modified function
// keys after F12: F13 to F24 with Shift, F25 to F36 with Ctrl, F49 to F60 with Alt.
const KeyRow KeyTable[] = {
    {{"kcuu1", "kri", "kUP5", "kUP3"}, 'A', {0, 0}, {ScanCode::Up, None, None, None}},
    {{"kcud1", "kind", "kDN5", "kDN3"}, 'B', {0, 0}, {ScanCode::Down, None, None, None}},
    {{"kcuf1", "kRIT", "kRIT5", "kRIT3"},
     'C',
     {0, 0},
     {ScanCode::Right, None, ScanCode::CtrlRight, None}},
    {{"kcub1", "kLFT", "kLFT5", "kLFT3"},
     'D',
     {0, 0},
     {ScanCode::Left, None, ScanCode::CtrlLeft, None}},
    {{"khome", "kHOM", "kHOM5", "kHOM3"},
     'H',
     {1, 7},
     {ScanCode::Home, None, ScanCode::CtrlHome, None}},
    {{"kend", "kEND", "kEND5", "kEND3"},
     'F',
     {4, 8},
     {ScanCode::End, None, ScanCode::CtrlEnd, None}},
    {{"kpp", "kPRV", "kPRV5", "kPRV3"},
     0,
     {5, 0},
     {ScanCode::PageUp, None, ScanCode::CtrlPageUp, None}},
    {{"knp", "kNXT", "kNXT5", "kNXT3"},
     0,
     {6, 0},
     {ScanCode::PageDown, None, ScanCode::CtrlPageDown, None}},
    {{"kich1", "kIC", "kIC5", "kIC3"}, 0, {2, 0}, {ScanCode::Insert, None, None, None}},
    {{"kdch1", "kDC", "kDC5", "kDC3"}, 0, {3, 0}, {ScanCode::Delete, None, None, None}},
    {{"kcbt", nullptr, nullptr, nullptr}, 'Z', {0, 0}, {ScanCode::ShiftTab, None, None, None}},
    {{"kf1", "kf13", "kf25", "kf49"}, 'P', {11, 0}, functionKeyCodes(1)},
    {{"kf2", "kf14", "kf26", "kf50"}, 'Q', {12, 0}, functionKeyCodes(2)},
    {{"kf3", "kf15", "kf27", "kf51"}, 'R', {13, 0}, functionKeyCodes(3)},
    {{"kf4", "kf16", "kf28", "kf52"}, 'S', {14, 0}, functionKeyCodes(4)},
    {{"kf5", "kf17", "kf29", "kf53"}, 0, {15, 0}, functionKeyCodes(5)},
    {{"kf6", "kf18", "kf30", "kf54"}, 0, {17, 0}, functionKeyCodes(6)},
    {{"kf7", "kf19", "kf31", "kf55"}, 0, {18, 0}, functionKeyCodes(7)},
    {{"kf8", "kf20", "kf32", "kf56"}, 0, {19, 0}, functionKeyCodes(8)},
    {{"kf9", "kf21", "kf33", "kf57"}, 0, {20, 0}, functionKeyCodes(9)},
    {{"kf10", "kf22", "kf34", "kf58"}, 0, {21, 0}, functionKeyCodes(10)},
    {{"kf11", "kf23", "kf35", "kf59"}, 0, {23, 0}, functionKeyCodes(11)},
    {{"kf12", "kf24", "kf36", "kf60"}, 0, {24, 0}, functionKeyCodes(12)},
    // The keypad's Enter in application mode.
    {{"kent", nullptr, nullptr, nullptr}, 'M', {0, 0}, {KeyCode::Enter, None, None, None}, true},
};
constexpr int KeyRows = sizeof KeyTable / sizeof KeyTable[0];

// The PC's scan codes of Alt with the keys of its US keyboard, by the characters on each key.
struct AltRow {
    const char* characters;
    std::uint8_t scanCode;
};
const AltRow AltKeys[] = {
    {"qQ", ScanCode::AltQ},
    {"wW", 17},
    {"eE", 18},
    {"rR", 19},
    {"tT", 20},
    {"yY", 21},
    {"uU", 22},
    {"iI", 23},
    {"oO", 24},
    {"pP", 25},
    {"[{", 26},
    {"]}", 27},
    {"aA", 30},
    {"sS", ScanCode::AltS},
    {"dD", 32},
    {"fF", 33},
    {"gG", 34},
    {"hH", 35},
    {"jJ", 36},
    {"kK", 37},
    {"lL", 38},
    {";:", 39},
    {"'\"", 40},
    {"`~", 41},
    {"\\|", 43},
    {"zZ", 44},
    {"xX", 45},
    {"cC", 46},
    {"vV", 47},
    {"bB", 48},
    {"nN", 49},
    {"mM", 50},
    {",<", 51},
    {".>", 52},
    {"/?", 53},
    {"1!", ScanCode::Alt1},
    {"2@", 121},
    {"3#", 122},
    {"4$", 123},
    {"5%", 124},
    {"6^", 125},
    {"7&", 126},
    {"8*", 127},
    {"9(", 128},
    {"0)", 129},
    {"-_", 130},
    {"=+", 131},
};

// The keypad's keys in application mode (ESC O p is 0, ...), as the characters they type.
constexpr std::string_view KeypadFinals = "pqrstuvwxyjklmnoX";
constexpr std::string_view KeypadCharacters = "0123456789*+,-./=";

DecodedKey key(KeyPress press) {
    return DecodedKey{DecodedKey::Kind::Key, press};
}
DecodedKey plain(std::uint8_t code) {
    return key(KeyPress{false, code});
}
DecodedKey extended(std::uint8_t scanCode) {
    return key(KeyPress{true, scanCode});
}
DecodedKey refused() {
    return DecodedKey{DecodedKey::Kind::Refused, {}};
}

DecodedKey rowKey(int row, int form) {
    const KeyRow& entry = KeyTable[row];
    const std::uint8_t code = entry.scanCodes[form];
    if (entry.plainCode && code != None) {
        return plain(code);
    }
    return extended(code);
}

DecodedKey altKey(unsigned char character) {
    for (const AltRow& alt : AltKeys) {
        if (std::strchr(alt.characters, character) != nullptr) {
            return extended(alt.scanCode);
        }
    }
    return extended(None);
}

// The console's key for a byte below 128 that is no escape sequence.
DecodedKey asciiKey(unsigned char byte) {
    if (byte == 0) {
        return extended(ScanCode::CtrlAt);
    }
    if (byte == KeyCode::Delete || byte == KeyCode::BackSpace) {
        return plain(KeyCode::BackSpace);  // BackSpace, whatever the terminal sends for it
    }
    return plain(byte);  // Enter, Tab, Ctrl-A to Ctrl-Z, Ctrl-C, text
}

// The form that an xterm modifier parameter (1 + Shift 1, Alt 2, Ctrl 4, Meta 8) stands
// for; Forms for a combination, which no PC key has.
int formOfModifier(int modifier) {
    switch (modifier) {
        case 1:
            return Plain;
        case 2:
            return Shifted;
        case 3:
        case 9:
            return Alternate;
        case 5:
            return Controlled;
        default:
            return Forms;
    }
}

// One key found at the front of the bytes.
struct Scan {
    std::size_t length = 0;  // 0: the bytes may grow into a longer key; wait
    DecodedKey key;
    int row = -1;  // the key table's row of a function key in its plain form
};

Scan found(std::size_t length, DecodedKey decoded) {
    return Scan{length, decoded, -1};
}

Scan functionKeyScan(std::size_t length, int row, int form) {
    if (form >= Forms) {
        return found(length, extended(None));
    }
    return Scan{length, rowKey(row, form), form == Plain ? row : -1};
}

int rowOfFinal(char final) {
    for (int row = 0; row < KeyRows; ++row) {
        if (KeyTable[row].final == final) {
            return row;
        }
    }
    return -1;
}

int rowOfNumber(int number) {
    for (int row = 0; row < KeyRows; ++row) {
        if (number != 0 &&
            (KeyTable[row].numbers[0] == number || KeyTable[row].numbers[1] == number)) {
            return row;
        }
    }
    return -1;
}

// The numbers of a sequence's parameter bytes ("1;5"); false for any other form (private
// markers, sub-parameters), which belongs to no key the program knows.
bool parseParameters(std::string_view text, std::vector<int>& numbers) {
    numbers.clear();
    if (text.empty()) {
        return true;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc{} || rest != part.data() + part.size()) {
                return false;
            }
        }
        numbers.push_back(part.empty() ? 1 : value);
        if (end == text.size()) {
            return true;
        }
        start = end + 1;
    }
}

// The key of a complete CSI sequence: its parameters, intermediate bytes and final byte.
Scan decodeCsi(std::size_t length, std::string_view parameters, bool intermediates, char final) {
    std::vector<int> numbers;
    if (intermediates || !parseParameters(parameters, numbers) || numbers.size() > 2) {
        return found(length, extended(None));
    }
    const int modifier = numbers.size() == 2 ? numbers[1] : 1;
    if (final == '~' || final == '^' || final == '$') {
        // VT220 form; rxvt marks Ctrl with ^ and Shift with $ instead of a modifier.
        const int row = numbers.empty() ? -1 : rowOfNumber(numbers[0]);
        if (row < 0) {
            return found(length, extended(None));
        }
        int form = formOfModifier(modifier);
        if (final != '~') {
            form = numbers.size() == 1 ? (final == '^' ? Controlled : Shifted) : Forms;
        }
        return functionKeyScan(length, row, form);
    }
    const int row = final == 'M' ? -1 : rowOfFinal(final);
    if (row < 0 || (numbers.size() == 2 && numbers[0] != 1)) {
        return found(length, extended(None));
    }
    const int form = numbers.size() == 1 ? formOfModifier(numbers[0]) : formOfModifier(modifier);
    return functionKeyScan(length, row, form);
}

Scan scanCsi(std::string_view bytes, bool giveUp) {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) {
            return giveUp ? found(3, refused()) : Scan{};
        }
        const char last = bytes[3];
        if (last >= 'A' && last <= 'E') {
            return functionKeyScan(4, rowOfNumber(11 + (last - 'A')), Plain);
        }
        return found(3, refused());
    }
    std::size_t i = 2;
    std::size_t parametersEnd = 2;
    bool intermediates = false;
    for (; i < bytes.size() && i < MaxSequenceLength; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x30 && c <= 0x3F && !intermediates) {
            parametersEnd = i + 1;
        } else if (c == '$' && !intermediates && parametersEnd > 2) {
            // rxvt's Shift with a VT220 key (ESC [ 23 $), where others put an intermediate.
            return decodeCsi(i + 1, bytes.substr(2, parametersEnd - 2), false, '$');
        } else if (c >= 0x20 && c <= 0x2F) {
            intermediates = true;
        } else if (c >= 0x40 && c <= 0x7E) {
            return decodeCsi(i + 1, bytes.substr(2, parametersEnd - 2), intermediates,
                             static_cast<char>(c));
        } else {
            // A byte that cannot stand in a sequence ends it unfinished; ESC [ alone is Alt-[.
            return i == 2 ? found(2, altKey('[')) : found(i, refused());
        }
    }
    if (i >= MaxSequenceLength) {
        // No key is that long: what has come of it, up to its final byte, is one refused key.
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
               static_cast<unsigned char>(bytes[i]) <= 0x3F) {
            ++i;
        }
        if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x40 &&
            static_cast<unsigned char>(bytes[i]) <= 0x7E) {
            ++i;
        }
        return found(i, refused());
    }
    if (!giveUp) {
        return Scan{};
    }
    return i == 2 ? found(2, altKey('[')) : found(i, refused());
}

Scan decodeSs3(std::size_t length, std::string_view parameters, char final) {
    std::vector<int> numbers;
    if (!parseParameters(parameters, numbers) || numbers.size() > 1) {
        return found(length, extended(None));
    }
    const int form = numbers.empty() ? Plain : formOfModifier(numbers[0]);
    if (const std::size_t keypad = KeypadFinals.find(final);
        keypad != std::string_view::npos && numbers.empty()) {
        return found(length, plain(static_cast<std::uint8_t>(KeypadCharacters[keypad])));
    }
    if (final >= 'a' && final <= 'd') {
        // rxvt's Ctrl with the arrows.
        return functionKeyScan(length, rowOfFinal(static_cast<char>(final - 'a' + 'A')),
                               numbers.empty() ? Controlled : Forms);
    }
    // Shift-Tab is ESC [ Z only.
    const int row = final == 'Z' ? -1 : rowOfFinal(final);
    if (row < 0) {
        return found(length, extended(None));
    }
    return functionKeyScan(length, row, form);
}

Scan scanSs3(std::string_view bytes, bool giveUp) {
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) {
        ++i;
    }
    if (i == bytes.size()) {
        if (!giveUp) {
            return Scan{};
        }
        return i == 2 ? found(2, altKey('O')) : found(i, refused());
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7E) {
        return decodeSs3(i + 1, bytes.substr(2, i - 2), static_cast<char>(c));
    }
    return i == 2 ? found(2, altKey('O')) : found(i, refused());
}

// A character from the front of the bytes: the console's code for it, or refused.
Scan scanCharacter(std::string_view bytes, bool giveUp, const LocaleCharset& charset) {
    const DecodedCharacter decoded = charset.decode(bytes);
    switch (decoded.status) {
        case DecodedCharacter::Status::Incomplete:
            return giveUp ? found(decoded.length, refused()) : Scan{};
        case DecodedCharacter::Status::Invalid:
            return found(decoded.length, refused());
        case DecodedCharacter::Status::Complete:
            break;
    }
    if (decoded.character < 0x80) {
        return found(decoded.length, asciiKey(static_cast<unsigned char>(decoded.character)));
    }
    if (auto code = codeOfCharacter(decoded.character)) {
        return found(decoded.length, plain(*code));
    }
    return found(decoded.length, refused());
}

Scan scanEscape(std::string_view bytes, bool giveUp, const KeySequences& sequences,
                const LocaleCharset& charset);

// The PC's scan code of Alt with a key that types a control code (Enter, Tab, BackSpace),
// or nothing for the other control codes.
std::optional<std::uint8_t> altControlKey(unsigned char byte) {
    switch (byte) {
        case KeyCode::Enter:
            return ScanCode::AltEnter;
        case KeyCode::Tab:
            return ScanCode::AltTab;
        case KeyCode::BackSpace:
        case KeyCode::Delete:
            return ScanCode::AltBackSpace;
        default:
            return std::nullopt;
    }
}

// ESC and then another key: that key with Alt when it is printable, a function key, Enter,
// Tab, BackSpace or Esc; otherwise the Esc key on its own, and the rest is a key of its own.
Scan scanAfterEscape(std::string_view bytes, bool giveUp, const KeySequences& sequences,
                     const LocaleCharset& charset) {
    const auto next = static_cast<unsigned char>(bytes[1]);
    if (next == Esc) {
        const Scan inner = scanEscape(bytes.substr(1), giveUp, sequences, charset);
        if (inner.length == 0) {
            return Scan{};
        }
        if (inner.row >= 0) {
            return functionKeyScan(inner.length + 1, inner.row, Alternate);
        }
        if (inner.length == 1 && inner.key == plain(KeyCode::Escape)) {
            return found(2, extended(ScanCode::AltEsc));
        }
        return found(1, plain(KeyCode::Escape));
    }
    if (const std::optional<std::uint8_t> alt = altControlKey(next)) {
        return found(2, extended(*alt));
    }
    if (next >= 0x20 && next < 0x7F) {
        return found(2, altKey(next));
    }
    if (next >= 0x80) {
        const DecodedCharacter decoded = charset.decode(bytes.substr(1));
        if (decoded.status == DecodedCharacter::Status::Incomplete && !giveUp) {
            return Scan{};
        }
        if (decoded.status == DecodedCharacter::Status::Complete &&
            isPrintingCharacter(decoded.character)) {
            return found(1 + decoded.length, extended(None));
        }
    }
    return found(1, plain(KeyCode::Escape));
}

Scan scanEscape(std::string_view bytes, bool giveUp, const KeySequences& sequences,
                const LocaleCharset& charset) {
    // The terminal's own sequences first: the longest that matches, unless a longer one
    // may still come.
    const KeySequences::Entry* best = nullptr;
    bool longerMayCome = false;
    for (const KeySequences::Entry& entry : sequences.entries()) {
        if (entry.bytes.size() > bytes.size()) {
            longerMayCome = longerMayCome || entry.bytes.starts_with(bytes);
        } else if (bytes.starts_with(entry.bytes) &&
                   (best == nullptr || entry.bytes.size() > best->bytes.size())) {
            best = &entry;
        }
    }
    if (longerMayCome && !giveUp) {
        return Scan{};
    }
    if (best != nullptr) {
        return functionKeyScan(best->bytes.size(), best->row, best->form);
    }
    if (bytes.size() == 1) {
        return giveUp ? found(1, plain(KeyCode::Escape)) : Scan{};
    }
    if (bytes[1] == '[') {
        return scanCsi(bytes, giveUp);
    }
    if (bytes[1] == 'O') {
        return scanSs3(bytes, giveUp);
    }
    return scanAfterEscape(bytes, giveUp, sequences, charset);
}

Scan scanKey(std::string_view bytes, bool giveUp, const KeySequences& sequences,
             const LocaleCharset& charset) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == Esc) {
        return scanEscape(bytes, giveUp, sequences, charset);
    }
    if (first < 0x80) {
        return found(1, asciiKey(first));
    }
    return scanCharacter(bytes, giveUp, charset);
}

}  // namespace

KeySequences KeySequences::fromTerminfo(const std::function<const char*(const char*)>& lookup) {
    KeySequences sequences;
    for (int row = 0; row < KeyRows; ++row) {
        for (int form = 0; form < Forms; ++form) {
            const char* name = KeyTable[row].capabilities[form];
            const char* value = name == nullptr ? nullptr : lookup(name);
            // Only escape sequences: single bytes (kbs) are known as they are.
            if (value != nullptr && value[0] == static_cast<char>(Esc) && value[1] != '\0') {
                sequences.entries_.push_back(Entry{value, row, form});
            }
        }
    }
    return sequences;
}

KeyTime escapeDelayFrom(const char* value) {
    if (value == nullptr) {
        return DefaultEscapeDelay;
    }
    const std::string_view text(value);
    KeyTime delay = 0;
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), delay);
    if (text.empty() || error != std::errc{} || rest != text.data() + text.size() || delay < 0 ||
        delay > LongestEscapeDelay) {
        return DefaultEscapeDelay;
    }
    return delay;
}

KeyDecoder::KeyDecoder(KeySequences sequences, LocaleCharset charset, KeyTime escapeDelay)
    : sequences_(std::move(sequences)), charset_(charset), escapeDelay_(escapeDelay) {}

std::vector<DecodedKey> KeyDecoder::take(std::string_view bytes, KeyTime now) {
    std::vector<DecodedKey> keys = expire(now);
    if (!bytes.empty()) {
        held_.append(bytes);
        lastByte_ = now;
    }
    decodeHeld(false, keys);
    return keys;
}

std::vector<DecodedKey> KeyDecoder::expire(KeyTime now) {
    std::vector<DecodedKey> keys;
    if (!held_.empty() && now - lastByte_ >= escapeDelay_) {
        decodeHeld(true, keys);
    }
    return keys;
}

std::optional<KeyTime> KeyDecoder::deadline() const {
    if (held_.empty()) {
        return std::nullopt;
    }
    return lastByte_ + escapeDelay_;
}

void KeyDecoder::decodeHeld(bool giveUp, std::vector<DecodedKey>& keys) {
    std::size_t start = 0;
    while (start < held_.size()) {
        const Scan scan =
            scanKey(std::string_view(held_).substr(start), giveUp, sequences_, charset_);
        if (scan.length == 0) {
            break;
        }
        keys.push_back(scan.key);
        start += scan.length;
    }
    held_.erase(0, start);
}

std::vector<DecodedKey> decodeKeys(const KeySequences& sequences, const LocaleCharset& charset,
                                   KeyTime escapeDelay, const std::vector<TimedBytes>& stream) {
    KeyDecoder decoder(sequences, charset, escapeDelay);
    std::vector<DecodedKey> keys;
    for (const TimedBytes& chunk : stream) {
        for (const DecodedKey& decoded : decoder.take(chunk.bytes, chunk.time)) {
            keys.push_back(decoded);
        }
    }
    if (auto deadline = decoder.deadline()) {
        for (const DecodedKey& decoded : decoder.expire(*deadline)) {
            keys.push_back(decoded);
        }
    }
    return keys;
}

}  // namespace kavren
