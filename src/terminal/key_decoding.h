#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/locale_text.h"
#include "console/device.h"

namespace kavren {

// What one key that the terminal sent becomes: a console key, or a refused key (bytes
// that form no key the console has: an invalid or unfinished sequence, a character without
// a code page 437 form), which the terminal answers with the bell.
struct DecodedKey {
    enum class Kind { Key, Refused };
    Kind kind = Kind::Key;
    KeyPress press;  // for Kind::Key
    friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// The byte sequences of the terminal's own keys, as its terminfo entry gives them. They are
// matched before the escape sequences that terminals commonly send (the xterm and VT220
// forms, with their Shift, Ctrl and Alt variants), which are known without them.
class KeySequences {
  public:
    KeySequences() = default;  // none of the terminal's own
    // Looks up the key capabilities of terminfo by name ("kcuu1", "kf13", "kLFT5", ...);
    // `lookup` gives the capability's string, or nullptr when the terminal has none.
    static KeySequences fromTerminfo(const std::function<const char*(const char*)>& lookup);

    struct Entry {
        std::string bytes;
        int row = 0;   // in the key table
        int form = 0;  // plain, Shift, Ctrl or Alt
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// Milliseconds on a monotonic clock.
using KeyTime = std::int64_t;

// The escape delay when the user has not asked for another: Esc acts at once.
inline constexpr KeyTime DefaultEscapeDelay = 25;
// The longest escape delay taken from the user; a longer one would leave Esc without effect.
inline constexpr KeyTime LongestEscapeDelay = 1000;

// The escape delay that a value of ESCDELAY asks for (nullptr when it is not set): a whole
// number of milliseconds from 0 to LongestEscapeDelay, else DefaultEscapeDelay.
KeyTime escapeDelayFrom(const char* value);

// Turns the bytes that the terminal sends into console keys. Bytes that may still grow into
// a longer key (Esc, the start of an escape sequence or of a multi-byte character) are held
// until they are complete, or until the escape delay has passed since the last of them came;
// then they are given up: a lone Esc is the Esc key, an Esc followed by a printable key is
// that key with Alt, anything else is one refused key. No byte sequence can hold keys back
// for longer, and a Ctrl-C is never part of a sequence. The same bytes at the same times
// always give the same keys.
class KeyDecoder {
  public:
    KeyDecoder(KeySequences sequences, LocaleCharset charset, KeyTime escapeDelay);

    // Takes `bytes` that came at `now`; gives the keys they complete, after those of bytes
    // held before whose time was up.
    std::vector<DecodedKey> take(std::string_view bytes, KeyTime now);
    // Gives up the held bytes if their time is up at `now`; gives their keys.
    std::vector<DecodedKey> expire(KeyTime now);
    // When the held bytes are to be given up; nothing when no byte is held.
    std::optional<KeyTime> deadline() const;

  private:
    void decodeHeld(bool giveUp, std::vector<DecodedKey>& keys);

    KeySequences sequences_;
    LocaleCharset charset_;
    KeyTime escapeDelay_;
    std::string held_;
    KeyTime lastByte_ = 0;
};

// Bytes that come from the terminal at one time.
struct TimedBytes {
    KeyTime time = 0;
    std::string bytes;
};

// The keys of a whole stream of bytes, each chunk taken at its time, and what is held after
// the last chunk given up when its time runs out.
std::vector<DecodedKey> decodeKeys(const KeySequences& sequences, const LocaleCharset& charset,
                                   KeyTime escapeDelay, const std::vector<TimedBytes>& stream);

}  // namespace kavren
