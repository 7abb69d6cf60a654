#include "editor/number_entry.h"

#include "editor/line_editor.h"
#include "editor/message_line.h"
#include "editor/messages.h"
#include "number/parse_real.h"

namespace kavren {

namespace {

void cutToNumberLength(std::string& text) {
    if (text.size() > NumberTextLength) {
        text.resize(NumberTextLength);
    }
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

}  // namespace

void trimSpaces(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string tidyNumberText(std::string text) {
    if (text == ".") {
        text.assign(2, ' ');
    }
    if (!text.empty() && text.front() == '.') {
        text.insert(0, 1, '0');
        cutToNumberLength(text);
    }
    if (text.size() >= 2 && isSign(text[0]) && text[1] == '.') {
        text.insert(1, 1, '0');
        cutToNumberLength(text);
    }
    if (!text.empty() && text.back() == '.') {
        text.push_back('0');
        cutToNumberLength(text);
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos && point + 1 < text.size() &&
        (text[point + 1] == 'E' || text[point + 1] == 'e')) {
        text.insert(point + 1, 1, '0');
        cutToNumberLength(text);
    }
    return text;
}

NumberEntry enterNumberText(std::string_view typed) {
    std::string text(typed.substr(0, NumberTextLength));
    trimSpaces(text);
    text = tidyNumberText(std::move(text));
    const ParsedReal parsed = parseReal(text);
    return NumberEntry{text, !text.empty() && parsed.ok, parsed.value};
}

EditKey editNumber(Console& console, int column, int row, int width, NumberText& text, Real& value,
                   NextPage page) {
    for (;;) {
        std::string working = text.str();
        const EditKey key = editLine(console, column, row, width, working, page);
        const NumberEntry entry = enterNumberText(working);
        text = entry.text;
        if (entry.legal) {
            value = entry.value;
            return key;
        }
        showMessage(console, IllegalRealNumber);
    }
}

bool dependencyInRange(std::string_view text) {
    const ParsedReal parsed = parseReal(text);
    return parsed.ok && parsed.value >= Real() && parsed.value <= Real::fromInteger(1);
}

bool checkDependency(Console& console, std::string_view text) {
    if (dependencyInRange(text)) {
        return true;
    }
    showMessage(console, IllegalDependency);
    return false;
}

}  // namespace kavren
