#pragma once

#include <string>
#include <utility>

#include "base/program_end.h"

namespace kavren {

// Runs a step of the computation; an arithmetic run-time error (overflow, division
// by zero) is reported at that step, the failing operation kept as the detail.
template <typename Step>
auto atLocation(const char* location, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (RuntimeError& error) {
        error.detail = "in " + error.location;
        error.location = location;
        throw;
    }
}

}  // namespace kavren
