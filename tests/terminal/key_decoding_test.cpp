/*
 * Checks how timed terminal bytes become the key codes of a PC keyboard, and how code page 437
 * maps to Unicode and ASCII. Most cases are rows of byte chunks with the keys expected from them;
 * a shared helper decodes each row and compares both sides as text. The tests of deadlines drive
 * the decoder directly, passing in the time themselves, so nothing waits on a real clock. The same
 * escape delay underlies all these cases, and their chunk times are chosen to fall on either side
 * of it. One test also needs the terminal library and an installed terminfo entry, and is skipped
 * without the entry.
 */
#include "terminal/key_decoding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/code_page_437.h"
#include "console/keys.h"
#include "terminal/curses_library.h"

namespace kavren::test {
namespace {

// In milliseconds. The chunk times in the tables depend on it: gaps of 10, 20 and 24 are within
// the delay, while 25, 30 and 40 are too late. Changing it means choosing those times again.
constexpr KeyTime EscapeDelay = 25;

// A plain key carries its character code, an extended one (below) its scan code. The same number
// can occur in both, so the flag is part of the comparison: plain 16 is not Alt-Q.
DecodedKey key(std::uint8_t code) {
    return DecodedKey{DecodedKey::Kind::Key, KeyPress{false, code}};
}
DecodedKey ext(std::uint8_t scanCode) {
    return DecodedKey{DecodedKey::Kind::Key, KeyPress{true, scanCode}};
}
// Stands for bytes that were taken in but gave no key. Its press is left empty, and `describe`
// does not look at it.
const DecodedKey Refused{DecodedKey::Kind::Refused, {}};
const DecodedKey Esc = key(KeyCode::Escape);
const DecodedKey CtrlC = key(KeyCode::CtrlC);

// Gives the keys one text form, so that a failed comparison prints readable sequences: Enter is
// [13], F1 is [0 59], and Enter followed by a refusal is [13][refused].
std::string describe(const std::vector<DecodedKey>& keys) {
    std::string text;
    for (const DecodedKey& k : keys) {
        if (k.kind == DecodedKey::Kind::Refused) {
            text += "[refused]";
        } else {
            text += (k.press.extended ? "[0 " : "[") + std::to_string(k.press.code) + "]";
        }
    }
    return text;
}

std::string printable(const std::string& bytes) {
    std::string text;
    // Taken as unsigned, so a high byte stays between 0x80 and 0xFF. As a signed char, E9 would be
    // widened to a negative int and print as FFFFFFE9, too long for the buffer.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text;
}

// Bytes in (each chunk at its time, in milliseconds), console codes out.
struct StreamCase {
    // Times count from the start of the stream, not from the chunk before: chunks at 0, 20 and 40
    // are two gaps of 20.
    std::vector<TimedBytes> stream;
    std::vector<DecodedKey> keys;
};

void expectDecoding(const std::vector<StreamCase>& cases, const KeySequences& sequences,
                    const LocaleCharset& charset) {
    for (const StreamCase& c : cases) {
        std::string what;
        for (const TimedBytes& chunk : c.stream) {
            what.append("@").append(std::to_string(chunk.time)).append(" ");
            what.append(printable(chunk.bytes)).append("  ");
        }
        // The expected keys include those given up after the last chunk, so a lone Esc at the end
        // of a stream still counts. The label lists each chunk with its time, since many rows
        // share this one line.
        EXPECT_EQ(describe(decodeKeys(sequences, charset, EscapeDelay, c.stream)), describe(c.keys))
            << what;
    }
}

// One chunk at time 0.
StreamCase at0(std::string bytes, std::vector<DecodedKey> keys) {
    // A literal converted to a string ends at its first zero byte, so a row that needs a NUL has
    // to build its string by length.
    return StreamCase{{{0, std::move(bytes)}}, std::move(keys)};
}

TEST(KeyDecoding, PlainKeysAndCharacters) {
    // With no terminfo sequences given, only the decoder's own rules apply. A character of several
    // bytes is first put together and then looked up in code page 437: C3 A9 is U+00E9, which is
    // code 130, and E2 95 90 is U+2550, code 205. A well-formed character without a code gives a
    // single refusal, however many bytes it had.
    expectDecoding(
        {
            at0("a", {key('a')}),
            at0("~", {key('~')}),
            at0("\r", {key(KeyCode::Enter)}),
            at0("\t", {key(KeyCode::Tab)}),
            at0("\x7f", {key(KeyCode::BackSpace)}),  // BackSpace, whatever the terminal sends
            at0("\x08", {key(KeyCode::BackSpace)}),
            at0("\x01", {key(1)}),
            at0("\x1a", {key(KeyCode::CtrlZ)}),
            at0("\x03", {CtrlC}),
            at0(std::string(1, '\0'), {ext(ScanCode::CtrlAt)}),  // Ctrl-@ gives 0 and 3
            at0("ab\rc", {key('a'), key('b'), key(13), key('c')}),
            at0("\xc3\xa9", {key(130)}),      // é
            at0("\xc3\xbc", {key(129)}),      // ü
            at0("\xc3\x89", {key(144)}),      // É
            at0("\xe2\x95\x90", {key(205)}),  // ═
            at0("\xe4\xb8\xad", {Refused}),   // a CJK character has no code page 437 form
            at0("\xf0\x9f\x98\x80", {Refused}),
        },
        KeySequences{}, LocaleCharset::utf8());
}

// No byte sequence stalls the keys: an invalid byte is refused at once, an unfinished
// character when the escape delay has passed, and Ctrl-C always acts.
TEST(KeyDecoding, BytesThatFormNoCharacterAreRefusedAndNeverStallTheKeys) {
    // A refusal takes only the bytes that cannot go on. E9 opens a three-byte character, but `a`
    // cannot continue it, so E9 is refused and `a` is still a key. ED may not be followed by A0,
    // so ED, A0 and 80 are refused one by one. When C3 is followed by A9 only after 40 ms, C3 has
    // already been given up and A9 is a stray byte. Literals such as "\xe9" "a" are split because
    // `a` would otherwise be read as another hex digit.
    expectDecoding(
        {
            at0("\xff", {Refused}),
            at0("\xff\x03", {Refused, CtrlC}),
            at0("\xe9", {Refused}),  // a lead byte given up after the delay
            at0("\xe9\x03", {Refused, CtrlC}),
            at0("\xe9"
                "a\r",
                {Refused, key('a'), key(13)}),
            at0("\x80", {Refused}),
            at0("\xc3\xa9\xff\xc3\xa9", {key(130), Refused, key(130)}),
            at0("\xed\xa0\x80", {Refused, Refused, Refused}),  // a surrogate's bytes
            at0("\xc0\xaf", {Refused, Refused}),               // an overlong form
            // A character split over two reads within the delay, and beyond it.
            {{{0, "\xc3"}, {10, "\xa9"}}, {key(130)}},
            {{{0, "\xc3"}, {40, "\xa9"}}, {Refused, Refused}},
            {{{0, "\xe9"}, {30, "\x03"}}, {Refused, CtrlC}},
        },
        KeySequences{}, LocaleCharset::utf8());
}

// Without a multibyte character set, C3 A9 is two refusals instead of one key. Escape sequences
// are plain ASCII, so arrows and Alt keys work as before.
TEST(KeyDecoding, UnderTheCLocaleEveryByteAboveAsciiIsRefused) {
    expectDecoding(
        {
            at0("\xe9", {Refused}),
            at0("\xff", {Refused}),
            at0("\xc3\xa9", {Refused, Refused}),
            at0("a\x1b[A\r", {key('a'), ext(ScanCode::Up), key(13)}),
            at0("\x1bq", {ext(ScanCode::AltQ)}),
        },
        KeySequences{}, LocaleCharset::ascii());
}

// Esc alone acts when the escape delay has passed; Esc followed within the delay by a
// printable key is that key with Alt, with the PC's scan code.
TEST(KeyDecoding, EscAloneOrWithAKeyWithinTheEscapeDelay) {
    // The limit is exclusive: `s` after 24 ms is Alt-S, after 25 ms it is Esc and then `s`. Upper
    // and lower case share a scan code, so Alt-q and Alt-Q are both 16. Of the control characters
    // here, only Enter, Tab, BackSpace and Esc join with Esc; with others, such as Ctrl-C, Esc
    // comes out as a key of its own. Esc Esc q is Esc followed by Alt-Q, not Alt-Esc followed by
    // `q`.
    expectDecoding(
        {
            at0("\x1b", {Esc}),
            {{{0, "\x1b"}, {40, "q"}}, {Esc, key('q')}},
            {{{0, "\x1b"}, {10, "q"}}, {ext(ScanCode::AltQ)}},
            {{{0, "\x1b"}, {24, "s"}}, {ext(ScanCode::AltS)}},
            {{{0, "\x1b"}, {25, "s"}}, {Esc, key('s')}},
            at0("\x1bq", {ext(16)}),
            at0("\x1bQ", {ext(16)}),
            at0("\x1bs", {ext(31)}),
            at0("\x1b"
                "e",
                {ext(18)}),
            at0("\x1bm", {ext(50)}),
            at0("\x1b"
                "1",
                {ext(ScanCode::Alt1)}),
            at0("\x1b"
                "0",
                {ext(129)}),
            at0("\x1b=", {ext(131)}),
            at0("\x1b ", {ext(ScanCode::NoMeaning)}),         // Alt-Space: no PC code
            at0("\x1b\xc3\xa9", {ext(ScanCode::NoMeaning)}),  // Alt-é
            at0("\x1b\x03", {Esc, CtrlC}),
            // Alt with Enter, Tab, BackSpace and Esc: one key, with the PC's scan code.
            at0("\x1b\r", {ext(ScanCode::AltEnter)}),
            at0("\x1b\t", {ext(ScanCode::AltTab)}),
            at0("\x1b\x7f", {ext(ScanCode::AltBackSpace)}),
            at0("\x1b\b", {ext(ScanCode::AltBackSpace)}),
            at0("\x1b\x1b", {ext(ScanCode::AltEsc)}),
            {{{0, "\x1b"}, {10, "\r"}}, {ext(ScanCode::AltEnter)}},
            {{{0, "\x1b"}, {10, "\x1b"}}, {ext(ScanCode::AltEsc)}},
            {{{0, "\x1b"}, {30, "\r"}}, {Esc, key(13)}},
            {{{0, "\x1b"}, {30, "\x1b"}}, {Esc, Esc}},
            at0("\x1b\x1bq", {Esc, ext(ScanCode::AltQ)}),
            at0("\x1b\n", {Esc, key(10)}),
            at0("\x1b\x01", {Esc, key(1)}),
            at0("\x1b\xff", {Esc, Refused}),
            at0("\x1bqa", {ext(16), key('a')}),
        },
        KeySequences{}, LocaleCharset::utf8());
}

// Every key that the terminal reports is a key: the ones the PC keyboard has get its
// scan code, any other is an extended key with no meaning.
TEST(KeyDecoding, FunctionKeysInTheXtermAndVt220Forms) {
    // In the xterm forms the number after the semicolon is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5
    // is Ctrl and 7 is Ctrl with Alt. F1 to F10 run from 59 plain, 84 with Shift, 94 with Ctrl and
    // 104 with Alt: 15;2 is Shift-F5, 84 + 4 = 88. F11 and F12 lie outside those runs and have
    // codes of their own. An unknown sequence is consumed whole as one key, so its digits never
    // appear as typed characters.
    expectDecoding(
        {
            at0("\x1b[A", {ext(ScanCode::Up)}),
            at0("\x1bOA", {ext(ScanCode::Up)}),
            at0("\x1b[B", {ext(ScanCode::Down)}),
            at0("\x1b[C", {ext(ScanCode::Right)}),
            at0("\x1b[D", {ext(ScanCode::Left)}),
            at0("\x1bOD", {ext(ScanCode::Left)}),
            at0("\x1b[H", {ext(ScanCode::Home)}),
            at0("\x1b[1~", {ext(ScanCode::Home)}),
            at0("\x1b[7~", {ext(ScanCode::Home)}),
            at0("\x1b[F", {ext(ScanCode::End)}),
            at0("\x1b[4~", {ext(ScanCode::End)}),
            at0("\x1b[8~", {ext(ScanCode::End)}),
            at0("\x1b[5~", {ext(ScanCode::PageUp)}),
            at0("\x1b[6~", {ext(ScanCode::PageDown)}),
            at0("\x1b[2~", {ext(ScanCode::Insert)}),
            at0("\x1b[3~", {ext(ScanCode::Delete)}),
            at0("\x1b[Z", {ext(ScanCode::ShiftTab)}),
            at0("\x1bOP", {ext(59)}),
            at0("\x1bOS", {ext(62)}),
            at0("\x1b[11~", {ext(59)}),
            at0("\x1b[15~", {ext(63)}),
            at0("\x1b[21~", {ext(68)}),
            at0("\x1b[23~", {ext(ScanCode::F11)}),
            at0("\x1b[24~", {ext(ScanCode::F12)}),
            // Ctrl with the cursor and page keys.
            at0("\x1b[1;5D", {ext(ScanCode::CtrlLeft)}),
            at0("\x1b[1;5C", {ext(ScanCode::CtrlRight)}),
            at0("\x1b[1;5H", {ext(ScanCode::CtrlHome)}),
            at0("\x1b[1;5F", {ext(ScanCode::CtrlEnd)}),
            at0("\x1b[5;5~", {ext(ScanCode::CtrlPageUp)}),
            at0("\x1b[6;5~", {ext(ScanCode::CtrlPageDown)}),
            at0("\x1b[1;5~", {ext(ScanCode::CtrlHome)}),
            // Shift, Ctrl and Alt with the function keys.
            at0("\x1b[1;2P", {ext(84)}),
            at0("\x1b[15;2~", {ext(88)}),
            at0("\x1b[21;2~", {ext(93)}),
            at0("\x1b[23;2~", {ext(135)}),
            at0("\x1b[24;2~", {ext(136)}),
            at0("\x1b[1;5P", {ext(94)}),
            at0("\x1b[21;5~", {ext(103)}),
            at0("\x1b[23;5~", {ext(137)}),
            at0("\x1b[24;5~", {ext(138)}),
            at0("\x1b[1;3P", {ext(104)}),
            at0("\x1b[21;3~", {ext(113)}),
            at0("\x1b[23;3~", {ext(139)}),
            at0("\x1b[24;3~", {ext(140)}),
            at0("\x1b\x1bOP", {ext(104)}),  // Alt as an Esc before the key
            at0("\x1b\x1b[24~", {ext(140)}),
            // Keys that the PC keyboard does not have.
            at0("\x1b[1;2A", {ext(ScanCode::NoMeaning)}),   // Shift-Up
            at0("\x1b[1;5A", {ext(ScanCode::NoMeaning)}),   // Ctrl-Up
            at0("\x1b[1;2D", {ext(ScanCode::NoMeaning)}),   // Shift-Left
            at0("\x1b[2;5~", {ext(ScanCode::NoMeaning)}),   // Ctrl-Insert
            at0("\x1b[1;6D", {ext(ScanCode::NoMeaning)}),   // Ctrl-Shift-Left
            at0("\x1b[1;7P", {ext(ScanCode::NoMeaning)}),   // Ctrl-Alt-F1
            at0("\x1b\x1b[A", {ext(ScanCode::NoMeaning)}),  // Alt-Up
            at0("\x1b[25~", {ext(ScanCode::NoMeaning)}),    // F13
            at0("\x1b[I", {ext(ScanCode::NoMeaning)}),      // focus in
            at0("\x1b[?62;4c", {ext(ScanCode::NoMeaning)}),
            at0("\x1bOZ", {ext(ScanCode::NoMeaning)}),
            // Other terminals' forms: rxvt, the Linux console, the keypad in application mode.
            at0("\x1bOd", {ext(ScanCode::CtrlLeft)}),
            at0("\x1bOc", {ext(ScanCode::CtrlRight)}),
            at0("\x1b[11^", {ext(94)}),
            at0("\x1b[23$", {ext(135)}),
            at0("\x1b[[A", {ext(59)}),
            at0("\x1b[[E", {ext(63)}),
            at0("\x1bOM", {key(KeyCode::Enter)}),
            at0("\x1bOp", {key('0')}),
            at0("\x1bOy", {key('9')}),
            at0("\x1bOk", {key('+')}),
            at0("\x1bOn", {key('.')}),
            // Several keys in one read.
            at0("\x1b[A\x1b[B", {ext(ScanCode::Up), ext(ScanCode::Down)}),
            at0("a\x1b[Db", {key('a'), ext(ScanCode::Left), key('b')}),
            at0("\x1b[1;5D\x1b[1;5C", {ext(115), ext(116)}),
        },
        KeySequences{}, LocaleCharset::utf8());
}

// The delay counts from the latest byte: Esc, [ and A at 0, 20 and 40 are still one Up, though 40
// ms pass in all. With a gap of 40 the unfinished part is one refusal, and 5 and D arrive as typed
// characters. Esc [ and Esc O, left alone, are already whole Alt keys and are not refused. An
// overlong run of digits is one refusal up to and including its final ~, and the `a` after it is a
// key again.
TEST(KeyDecoding, SequencesSplitOrLeftUnfinished) {
    expectDecoding(
        {
            {{{0, "\x1b[1;"}, {10, "5D"}}, {ext(ScanCode::CtrlLeft)}},
            {{{0, "\x1b"}, {20, "["}, {40, "A"}}, {ext(ScanCode::Up)}},
            {{{0, "\x1b[1;"}, {40, "5D"}}, {Refused, key('5'), key('D')}},
            at0("\x1b[1;5", {Refused}),
            at0("\x1b[", {ext(26)}),  // Alt-[
            at0("\x1bO", {ext(24)}),  // Alt-O
            {{{0, "\x1b["}, {40, "A"}}, {ext(26), key('A')}},
            at0("\x1b[1;5\x03", {Refused, CtrlC}),
            at0("\x1b[\x03", {ext(26), CtrlC}),
            at0("\x1b[1\xff", {Refused, Refused}),
            at0("\x1b[" + std::string(40, '1'), {Refused}),  // no key is that long
            at0("\x1b[" + std::string(40, '1') + "~a", {Refused, key('a')}),
        },
        KeySequences{}, LocaleCharset::utf8());
}

TEST(KeyDecoding, TheTerminalsOwnSequencesComeFirst) {
    // Invented capabilities in place of an installed entry, so the test does not depend on the
    // machine. One of them, kf13, has bytes that mean nothing without terminfo, which shows that
    // the entry was used.
    const std::map<std::string, std::string> linuxLike = {
        {"kf1", "\x1b[[A"},   {"kf13", "\x1b[25~"}, {"khome", "\x1b[1~"}, {"kbs", "\x7f"},
        {"kLFT5", "\x1b[5D"}, {"kf10", "\x1b[21~"}, {"kcuu1", "\x1b[A"},
    };
    // A null result says that the terminal lacks the capability, as the library's own lookup does.
    // The pointers lead into the map, which outlives the call.
    const KeySequences sequences = KeySequences::fromTerminfo([&](const char* name) {
        auto found = linuxLike.find(name);
        return found == linuxLike.end() ? nullptr : found->second.c_str();
    });
    expectDecoding(
        {
            at0("\x1b[25~", {ext(84)}),  // terminfo's F13 is Shift-F1
            at0("\x1b[5D", {ext(ScanCode::CtrlLeft)}),
            at0("\x1b[[A", {ext(59)}),
            at0("\x1b[A", {ext(ScanCode::Up)}),
            at0("\x1b[1;5D", {ext(ScanCode::CtrlLeft)}),  // the common forms still hold
            at0("\x7f", {key(KeyCode::BackSpace)}),
            at0("\x1b", {Esc}),
            at0("\x1bq", {ext(16)}),
            {{{0, "\x1b[2"}, {10, "5~"}}, {ext(84)}},
        },
        sequences, LocaleCharset::utf8());
    // Without that entry the same bytes are a key with no meaning.
    expectDecoding({at0("\x1b[25~", {ext(ScanCode::NoMeaning)})}, KeySequences{},
                   LocaleCharset::utf8());
}

// The key capabilities of a real terminfo entry decode to the PC's codes.
TEST(KeyDecoding, KeysOfTheTmuxTerminfoEntry) {
    const CursesLibrary curses = loadCursesLibrary(CursesSoname);
    int error = 0;
    // A machine without this entry skips the test rather than failing it.
    if (curses.setupterm("tmux-256color", STDERR_FILENO, &error) != OK) {
        GTEST_SKIP() << "no terminfo entry for tmux-256color";
    }
    auto lookup = [&curses](const char* name) { return curses.capability(name); };
    const KeySequences sequences = KeySequences::fromTerminfo(lookup);
    // Terminfo numbers function keys in groups of twelve: 13 to 24 with Shift, 25 to 36 with Ctrl,
    // 49 to 60 with Alt. So kf17 is Shift-F5 (17 - 12 = 5), code 88, and kf36 is Ctrl-F12 (36 - 24
    // = 12), code 138. The last two rows, Shift-Up and Ctrl-Up, are keys without a PC code.
    const std::pair<const char*, DecodedKey> expected[] = {
        {"kcuu1", ext(ScanCode::Up)},
        {"kcub1", ext(ScanCode::Left)},
        {"khome", ext(ScanCode::Home)},
        {"kend", ext(ScanCode::End)},
        {"kpp", ext(ScanCode::PageUp)},
        {"knp", ext(ScanCode::PageDown)},
        {"kdch1", ext(ScanCode::Delete)},
        {"kcbt", ext(ScanCode::ShiftTab)},
        {"kLFT5", ext(ScanCode::CtrlLeft)},
        {"kRIT5", ext(ScanCode::CtrlRight)},
        {"kHOM5", ext(ScanCode::CtrlHome)},
        {"kEND5", ext(ScanCode::CtrlEnd)},
        {"kPRV5", ext(ScanCode::CtrlPageUp)},
        {"kNXT5", ext(ScanCode::CtrlPageDown)},
        {"kf1", ext(59)},
        {"kf12", ext(134)},
        {"kf13", ext(84)},
        {"kf17", ext(88)},
        {"kf25", ext(94)},
        {"kf36", ext(138)},
        {"kf49", ext(104)},
        {"kf60", ext(140)},
        {"kri", ext(ScanCode::NoMeaning)},
        {"kUP5", ext(ScanCode::NoMeaning)},
    };
    for (const auto& [name, decoded] : expected) {
        const char* bytes = lookup(name);
        // Stops here on a missing capability, since the next line would build a string from the
        // null pointer.
        ASSERT_NE(bytes, nullptr) << name;
        EXPECT_EQ(describe(decodeKeys(sequences, LocaleCharset::utf8(), EscapeDelay, {{0, bytes}})),
                  describe({decoded}))
            << name;
    }
    // The lookups read the current terminal, so it is freed only after the last of them.
    curses.del_curterm(*curses.cur_term);
}

// ESCDELAY is taken only as a whole number of milliseconds from 0 to 1000; anything else
// would leave Esc waiting for longer than anyone waits.
TEST(KeyDecoding, EscapeDelayFromTheEnvironment) {
    // clang-format off
    const std::pair<const char*, KeyTime> cases[] = {
        {nullptr, 25},
        {"0", 0},
        {"300", 300},
        {"1000", 1000},
        {"1001", 25},
        {"100000", 25},
        {"99999999999999999999999", 25},
        {"-1", 25},
        {"abc", 25},
        {"", 25},
        {"10ms", 25},
        {" 10", 25},
    };
    // clang-format on
    for (const auto& [value, delay] : cases) {
        // A value out of range falls back to the default of 25 and is not brought to the nearest
        // limit: 1000 is kept, 1001 gives 25. The value of twenty-three digits must not wrap round
        // into the range.
        EXPECT_EQ(escapeDelayFrom(value), delay) << (value == nullptr ? "(unset)" : value);
    }
}

TEST(KeyDecoding, HeldBytesAreGivenUpWhenTheEscapeDelayHasPassed) {
    KeyDecoder decoder(KeySequences{}, LocaleCharset::utf8(), EscapeDelay);
    EXPECT_FALSE(decoder.deadline().has_value());
    EXPECT_TRUE(decoder.take("\x1b", 100).empty());
    // Fatal on failure, because the next line reads the optional.
    ASSERT_TRUE(decoder.deadline().has_value());
    // 100 + 25. At 124 the Esc is still held; at 125, the deadline itself, it is given out.
    EXPECT_EQ(*decoder.deadline(), 125);
    EXPECT_TRUE(decoder.expire(124).empty());
    EXPECT_EQ(describe(decoder.expire(125)), describe({Esc}));
    EXPECT_FALSE(decoder.deadline().has_value());
    // Each new byte of a sequence gives it the delay again.
    EXPECT_TRUE(decoder.take("\x1b[1", 200).empty());
    EXPECT_TRUE(decoder.take(";5", 220).empty());
    // 220 + 25, counted from the second chunk. Had the delay run from the first, it would have
    // ended at 225 and the D at 240 would come too late.
    EXPECT_EQ(*decoder.deadline(), 245);
    EXPECT_EQ(describe(decoder.take("D", 240)), describe({ext(ScanCode::CtrlLeft)}));
}

// Whatever bytes come, the decoder holds none once the delay has passed.
TEST(KeyDecoding, NoStreamOfBytesIsHeldPastTheEscapeDelay) {
    // The seed is fixed, so a failing stream comes up again on the next run with the same standard
    // library.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 5);
    // Beginnings and middles of escape sequences, and the first byte of a two-byte character: what
    // makes a decoder hold bytes. Purely random bytes would seldom form them.
    const std::string pieces[] = {"\x1b", "[", "O", "1;5", "~", "\xc3"};
    for (int run = 0; run < 500; ++run) {
        KeyDecoder decoder(KeySequences{}, LocaleCharset::utf8(), EscapeDelay);
        std::string stream;
        for (int i = 0; i < 12; ++i) {
            // Two separate draws: the first takes a random byte one time in six, the second
            // chooses among all six pieces. The range of `pick` has to match the size of the
            // array.
            stream += pick(random) == 0 ? std::string(1, static_cast<char>(byte(random)))
                                        : pieces[pick(random)];
        }
        std::size_t keys = decoder.take(stream, 0).size();
        // All the bytes came at time 0, so no deadline can lie later than this moment.
        keys += decoder.expire(EscapeDelay).size();
        EXPECT_FALSE(decoder.deadline().has_value()) << printable(stream);
        // Refusals count as well: the stream is never empty, so something must come out of it and
        // no input vanishes silently.
        EXPECT_GT(keys, 0u) << printable(stream);
    }
}

TEST(CodePage437, GlyphsOfTheCodesTheProgramShows) {
    // Codes below 32 are shown as the PC's symbols, here arrows, and not treated as control
    // characters.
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
    // Starts at 32 because code 0 shows the same blank as code 32 and could not map back to
    // itself. The counter is an int, since an eight-bit one would never reach 256.
    for (int code = 32; code < 256; ++code) {
        auto back = codeOfCharacter(glyphOf(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
}

TEST(CodePage437, AsciiFormsOfTheGlyphs) {
    // Double and single lines share their forms: corners and crossings become +, horizontals = or
    // -, verticals |. Blocks become # and accented letters lose their accent.
    const std::pair<int, char> forms[] = {
        {205, '='}, {196, '-'}, {186, '|'}, {179, '|'}, {201, '+'}, {187, '+'},   {200, '+'},
        {188, '+'}, {218, '+'}, {191, '+'}, {192, '+'}, {217, '+'}, {197, '+'},   {219, '#'},
        {220, '#'}, {223, '#'}, {254, '#'}, {24, '^'},  {25, 'v'},  {26, '>'},    {27, '<'},
        {16, '>'},  {17, '<'},  {30, '^'},  {31, 'v'},  {130, 'e'}, {144, 'E'},   {129, 'u'},
        {'A', 'A'}, {'z', 'z'}, {' ', ' '}, {0, ' '},   {255, ' '}, {'\\', '\\'}, {'"', '"'},
    };
    for (const auto& [code, form] : forms) {
        EXPECT_EQ(asciiFormOf(static_cast<std::uint8_t>(code)), form) << code;
    }
    // Every code has one printable ASCII character, so that every screen keeps its width.
    for (int code = 0; code < 256; ++code) {
        const char form = asciiFormOf(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(form >= 0x20 && form < 0x7F) << code;
        // Printable ASCII must stand for itself, or ordinary text would change on a terminal
        // limited to ASCII.
        if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(form, static_cast<char>(code));
        }
    }
}

}  // namespace
}  // namespace kavren::test
