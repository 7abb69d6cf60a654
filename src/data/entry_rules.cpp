#include "data/entry_rules.h"

#include "base/blank_trim.h"
#include "data/assessment.h"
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
    std::string text = tidyNumberText(std::string(trimBlanks(typed.substr(0, NumberTextLength))));
    const ParsedReal parsed = parseReal(text);
    return NumberEntry{text, !text.empty() && parsed.ok, parsed.value};
}

bool withinSizeLimit(Real value) {
    static const Real limit = parseReal("1.0e18").value;
    return value <= limit && value >= -limit;
}

bool parametersInOrder(std::string_view minimum, std::string_view mode, std::string_view maximum) {
    const Real most = valueOrZero(mode);
    return valueOrZero(minimum) <= most && most <= valueOrZero(maximum);
}

bool dependencyInRange(std::string_view text) {
    const ParsedReal parsed = parseReal(text);
    return parsed.ok && parsed.value >= Real() && parsed.value <= Real::fromInteger(1);
}

}  // namespace kavren
