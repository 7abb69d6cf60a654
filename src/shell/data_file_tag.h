#pragma once

#include <string_view>

namespace kavren {

// The first line of every data file.
inline constexpr std::string_view DataFileTag = "KAVREN89.2";

}  // namespace kavren
