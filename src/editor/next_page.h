#pragma once

#include <cstdint>

namespace kavren {

// The editor driver's page selector: which page runs next. The pages set it when they
// return; a page that leaves it at its own number is run again.
using NextPage = std::int16_t;

inline constexpr NextPage LeavePages = 0;
inline constexpr NextPage HeaderPage = 1;
inline constexpr NextPage ComponentPages = 2;

}  // namespace kavren
