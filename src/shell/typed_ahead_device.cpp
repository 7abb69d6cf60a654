/*
 * Puts typed-ahead keys in front of another device: the queue, filled once in the constructor, is
 * emptied first, and only then is that device read.
 */
#include "shell/typed_ahead_device.h"

#include <string>

#include "base/locale_text.h"
#include "console/keys.h"
#include "data/files.h"

namespace kavren {

TypedAheadDevice::TypedAheadDevice(Device& device, std::string_view keys) : device_(device) {
    for (const char key : keys) {
        keys_.push_back(KeyPress{false, static_cast<std::uint8_t>(key)});
    }
}

KeyPress TypedAheadDevice::readKey() {
    if (keys_.empty()) {
        return device_.readKey();
    }
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

std::string titleScreenKeys(std::string_view givenName) {
    std::string keys;
    for (const char code : programFileName(givenName, LocaleCharset::current())) {
        // The cast matters where char is signed: codes from 128 up would be negative and dropped
        // as control characters.
        if (static_cast<unsigned char>(code) >= ' ') {
            keys.push_back(code);
        }
    }
    keys.push_back(static_cast<char>(KeyCode::Enter));
    return keys;
}

}  // namespace kavren
