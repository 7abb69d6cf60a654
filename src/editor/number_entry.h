#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "data/assessment.h"
#include "editor/edit_key.h"
#include "editor/next_page.h"
#include "number/real.h"

namespace kavren {

// Removes the blanks (the blank character only) in front of and behind `text`.
void trimSpaces(std::string& text);

// The forms of a number text that the conversion would refuse but a user means as a
// number, put right in this order, each cut back to 10 characters: a point alone becomes
// two blanks (refused, not a zero); "0" goes in front of a leading point, between a
// leading sign and a point, behind a trailing point, and after the first point when an
// exponent letter follows it.
std::string tidyNumberText(std::string text);

// What number entry makes of the text of a field: cut to 10 characters, trimmed and
// tidied; legal when not empty and converted.
struct NumberEntry {
    std::string text;
    bool legal = false;
    Real value;
};
NumberEntry enterNumberText(std::string_view typed);

// Types a number field at (column, row) with the line editor, starting from `text`, until
// it holds a legal number: every other outcome shows "Illegal real number", drops the key
// and edits the field again from the tidied text. Stores the tidied text in `text` and its
// number in `value`; gives the key that ended the field. The screen keeps what was typed.
EditKey editNumber(Console& console, int column, int row, int width, NumberText& text, Real& value,
                   NextPage page);

// Whether the number text is a degree of dependency: a number from 0 to 1, both included.
bool dependencyInRange(std::string_view text);

// dependencyInRange, and "Illegal dependency" on the message line when it is not.
bool checkDependency(Console& console, std::string_view text);

}  // namespace kavren
