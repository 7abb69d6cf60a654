#pragma once

#include <string>

#include "data/assessment.h"

namespace kavren {

// The bytes of the data file that holds `assessment`: the tag line, the four header lines
// and the occupied slots in slot order, every line ended by CR LF.
std::string dataFileText(const Assessment& assessment);

}  // namespace kavren
