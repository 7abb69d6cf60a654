#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavren {

// Blanks in front of `text` to fill `width` columns; a longer text stays whole.
inline void appendRightAligned(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) {
        line.append(width - text.size(), ' ');
    }
    line.append(text);
}

}  // namespace kavren
