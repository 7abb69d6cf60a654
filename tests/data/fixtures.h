#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "data/assessment.h"

namespace kavren::test {

// The lines joined, each followed by CR LF, as the data file writes them.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

inline std::unique_ptr<Component> makeComponent(std::string_view name, std::string_view minimum,
                                                std::string_view mode, std::string_view maximum) {
    auto component = std::make_unique<Component>();
    component->name = name;
    component->minimum = minimum;
    component->mode = mode;
    component->maximum = maximum;
    return component;
}

}  // namespace kavren::test
