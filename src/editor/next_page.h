#pragma once

#include <cstdint>

namespace kavren {

// The editor driver's page selector: which page runs next. The pages set it when they
// return; a page that leaves it at its own value is run again.
enum class NextPage : std::int16_t {
    LeavePages = 0,  // the pages end: the leave menu
    HeaderPage = 1,
    ComponentPages = 2,
};

}  // namespace kavren
