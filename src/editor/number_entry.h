#pragma once

#include <string_view>

#include "console/console.h"
#include "data/assessment.h"
#include "editor/edit_key.h"
#include "editor/line_editor.h"
#include "number/real.h"

namespace kavren {

// Types a number field at (column, row) with the line editor, starting from `text`, until
// it holds a legal number: every other outcome shows "Illegal real number", drops the key
// and edits the field again from the tidied text. Stores the tidied text in `text` and its
// number in `value`; gives the key that ended the field. The screen keeps what was typed.
EditKey editNumber(Console& console, int column, int row, int width, NumberText& text, Real& value,
                   TypingHint hint);

// dependencyInRange, and "Illegal dependency" on the message line when it is not.
bool checkDependency(Console& console, std::string_view text);

}  // namespace kavren
