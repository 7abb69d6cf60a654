#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavren {

// `text` broken into lines of at most `width` characters, between words (at blanks, which
// the break takes); a word longer than a line is broken where the line ends.
std::vector<std::string> wordLines(std::string_view text, std::size_t width);

}  // namespace kavren
