#pragma once

#include <string>
#include <string_view>

#include "number/real.h"

namespace kavren {

// The rules an assessment's number texts keep wherever they come from: typed into the
// editor's fields or read from a table by the import. (The lengths of the texts are those
// of data/assessment.h.)

// The forms of a number text that the conversion would refuse but a user means as a
// number, put right in this order, each cut back to 10 characters: a point alone becomes
// two blanks (refused, not a zero); "0" goes in front of a leading point, between a
// leading sign and a point, behind a trailing point, and after the first point when an
// exponent letter follows it.
std::string tidyNumberText(std::string text);

// What is made of the text of a number field: cut to 10 characters, trimmed of blanks and
// tidied; legal when not empty and converted.
struct NumberEntry {
    std::string text;
    bool legal = false;
    Real value;
};
NumberEntry enterNumberText(std::string_view typed);

// Whether a value is within the size limit, 1.0e18 in magnitude, the limit itself included.
bool withinSizeLimit(Real value);

// Whether Min. <= Mode <= Max.; a text that does not convert counts as 0.
bool parametersInOrder(std::string_view minimum, std::string_view mode, std::string_view maximum);

// Whether the number text is a degree of dependency: a number from 0 to 1, both included.
bool dependencyInRange(std::string_view text);

}  // namespace kavren
