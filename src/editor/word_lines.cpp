#include "editor/word_lines.h"

namespace kavren {

std::vector<std::string> wordLines(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        const bool atBlank = cut != std::string_view::npos && cut > 0;
        if (!atBlank) {
            cut = width;
        }
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(atBlank ? cut + 1 : cut);
    }
    lines.emplace_back(text);
    return lines;
}

}  // namespace kavren
