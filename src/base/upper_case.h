#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavren {

// Only a to z change; every other byte stays as it is.
inline std::uint8_t upperCase(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - ('a' - 'A')) : c;
}

inline std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(upperCase(static_cast<std::uint8_t>(c)));
    }
    return result;
}

// Only A to Z change; every other byte stays as it is.
inline std::uint8_t lowerCase(std::uint8_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + ('a' - 'A')) : c;
}

inline std::string lowerCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(lowerCase(static_cast<std::uint8_t>(c)));
    }
    return result;
}

}  // namespace kavren
