#pragma once

#include <string_view>

namespace kavren {

// `text` without the blanks in front of it and behind it (the blank character only: a tab
// or a line end stays).
inline std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kavren
