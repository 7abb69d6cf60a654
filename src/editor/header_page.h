#pragma once

#include "console/console.h"
#include "data/assessment.h"
#include "editor/edit_key.h"
#include "editor/next_page.h"

namespace kavren {

// The fields of the header page, in the order the ending keys walk them.
enum class HeaderField { ProjectName, AssessmentName, Units, Dependency };

// Where a key that ended a header field leads: the field typed next, the page to go to
// (still HeaderPage to stay), and whether the user asked for a page before this one.
struct HeaderMove {
    HeaderField field;
    NextPage nextPage = NextPage::HeaderPage;
    bool noPreviousPage = false;
};

// The move for an ending key pressed in `field` (whose text has been accepted): Down and
// Right go to the next field, Up to the one before, without wrapping at either end; Escape
// leaves for the leave menu and PageDown for the component pages from any field; PageUp
// is refused. Every other key stays in the field.
HeaderMove moveOnHeaderPage(HeaderField field, EditKey key);

// The header page: draws it afresh and edits the four texts in place, starting at the
// project name, until the user leaves it. Returns the page to go to: LeavePages (Escape)
// or ComponentPages (PageDown). The degree of dependency is only accepted as a number from
// 0 to 1; when the program ends while it is being corrected (an exception passes), it is
// left with the text last accepted.
NextPage editHeaderPage(Console& console, FixedText<ProjectNameLength>& projectName,
                        FixedText<AssessmentNameLength>& assessmentName, NumberText& dependency,
                        FixedText<UnitsLength>& units);

}  // namespace kavren
