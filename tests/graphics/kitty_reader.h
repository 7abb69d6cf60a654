#pragma once

// A small reader of the kitty graphics protocol for the tests, after the protocol's
// description: graphics commands ESC _ G control-data ; payload ESC \, the control data a
// list of key=value pairs separated by commas; an image sent in chunks whose base64
// payloads are at most 4096 bytes, a multiple of 4 in all but the last, every chunk but
// the last with m=1, the chunks after the first with no keys but m (and q); f=24 pixels
// as three bytes each (red, green, blue), o=z for a zlib-compressed payload.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kavren::test {

struct KittyCommand {
    std::map<std::string, std::string> keys;
    std::string payload;  // as sent: base64
};

// The graphics commands of `bytes`, which must hold nothing else; `error` says what was
// wrong when they do not.
inline std::vector<KittyCommand> kittyCommands(std::string_view bytes, std::string& error) {
    std::vector<KittyCommand> commands;
    std::size_t i = 0;
    while (i < bytes.size() && error.empty()) {
        if (bytes.substr(i, 3) != "\x1b_G") {
            error = "no graphics command at byte " + std::to_string(i);
            break;
        }
        i += 3;
        const std::size_t end = bytes.find("\x1b\\", i);
        if (end == std::string_view::npos) {
            error = "a graphics command without its ESC \\";
            break;
        }
        const std::string_view body = bytes.substr(i, end - i);
        const std::size_t semicolon = body.find(';');
        const std::string_view control = body.substr(0, semicolon);
        KittyCommand command;
        std::size_t at = 0;
        while (at <= control.size() && !control.empty()) {
            const std::size_t comma = std::min(control.find(',', at), control.size());
            const std::string_view pair = control.substr(at, comma - at);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos || equals == 0) {
                error = "control data without key=value: " + std::string(control);
                break;
            }
            const std::string key(pair.substr(0, equals));
            if (command.keys.count(key) != 0) {
                error = "key " + key + " twice";
            }
            command.keys[key] = std::string(pair.substr(equals + 1));
            at = comma + 1;
        }
        if (semicolon != std::string_view::npos) {
            command.payload = std::string(body.substr(semicolon + 1));
        }
        commands.push_back(command);
        i = end + 2;
    }
    return commands;
}

inline int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Base64 (with its = padding) decoded; false when it is not base64.
inline bool decodeBase64(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                values[k] = 0;
                ++padding;
            } else if (padding > 0 || (values[k] = base64Value(c)) < 0) {
                return false;
            }
        }
        const std::uint32_t group = static_cast<std::uint32_t>(values[0] << 18 | values[1] << 12 |
                                                               values[2] << 6 | values[3]);
        bytes.push_back(static_cast<char>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<char>(group >> 8 & 0xFF));
        if (padding < 1)
            bytes.push_back(static_cast<char>(group & 0xFF));
    }
    return true;
}

struct ReadKittyImage {
    std::map<std::string, std::string> keys;  // of the first chunk
    int chunks = 0;
    int width = 0, height = 0;
    std::string rgb;                  // width x height x 3 bytes
    std::size_t compressedBytes = 0;  // the payload decoded from base64: the zlib stream
    std::string error;                // empty when the bytes were one well-formed image

    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return static_cast<unsigned char>(rgb[i]) << 16 |
               static_cast<unsigned char>(rgb[i + 1]) << 8 | static_cast<unsigned char>(rgb[i + 2]);
    }
};

// One image sent with a=T (transmit and show), f=24 and o=z, in chunks.
inline ReadKittyImage readKittyImage(std::string_view bytes) {
    ReadKittyImage image;
    const std::vector<KittyCommand> commands = kittyCommands(bytes, image.error);
    if (!image.error.empty()) {
        return image;
    }
    if (commands.empty()) {
        image.error = "no command";
        return image;
    }
    image.chunks = static_cast<int>(commands.size());
    image.keys = commands.front().keys;
    std::string base64;
    for (std::size_t n = 0; n < commands.size(); ++n) {
        const KittyCommand& chunk = commands[n];
        const bool last = n + 1 == commands.size();
        const std::string chunkName = "chunk " + std::to_string(n);
        if (chunk.payload.size() > 4096) {
            image.error = chunkName + " carries more than 4096 bytes";
        } else if (!last && chunk.payload.size() % 4 != 0) {
            image.error = chunkName + " is not a multiple of 4 bytes";
        } else if (!last && (chunk.keys.count("m") == 0 || chunk.keys.at("m") != "1")) {
            image.error = chunkName + " is not marked m=1 though more follow";
        } else if (last && chunk.keys.count("m") != 0 && chunk.keys.at("m") != "0") {
            image.error = "the last chunk is marked m=" + chunk.keys.at("m");
        } else if (n > 0) {
            for (const auto& [key, value] : chunk.keys) {
                if (key != "m" && key != "q") {
                    image.error = chunkName + " has the key " + key;
                }
            }
        }
        if (!image.error.empty()) {
            return image;
        }
        base64 += chunk.payload;
    }
    auto key = [&](const char* name) {
        return image.keys.count(name) != 0 ? image.keys.at(name) : std::string();
    };
    if (key("a") != "T" || key("f") != "24" || key("o") != "z" ||
        (key("t") != "" && key("t") != "d")) {
        image.error = "not a direct, zlib-compressed RGB image to transmit and show";
        return image;
    }
    image.width = std::atoi(key("s").c_str());
    image.height = std::atoi(key("v").c_str());
    if (image.width <= 0 || image.height <= 0) {
        image.error = "no size";
        return image;
    }
    std::string deflated;
    if (!decodeBase64(base64, deflated)) {
        image.error = "the payload is not base64";
        return image;
    }
    image.compressedBytes = deflated.size();
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 3;
    image.rgb.assign(expected + 1, '\0');  // one more: a longer stream shows as such
    uLongf length = static_cast<uLongf>(image.rgb.size());
    uLong used = static_cast<uLong>(deflated.size());
    const int status = uncompress2(reinterpret_cast<Bytef*>(image.rgb.data()), &length,
                                   reinterpret_cast<const Bytef*>(deflated.data()), &used);
    if (status != Z_OK || length != expected) {
        image.error = "the payload does not inflate to " + std::to_string(expected) + " bytes";
        return image;
    }
    // The stream must end where the payload does: a byte decoded too many (padding that
    // stands for one byte more than was sent) is as wrong as one too few.
    if (used != deflated.size()) {
        image.error = "the payload goes on after the zlib stream (" +
                      std::to_string(deflated.size() - used) + " more)";
        return image;
    }
    image.rgb.resize(expected);
    return image;
}

}  // namespace kavren::test
