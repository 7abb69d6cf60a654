#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "editor/component_page_context.h"
#include "editor/component_page_display.h"
#include "editor/edit_key.h"
#include "editor/next_page.h"

namespace kavren {

// Where a key that left a row leads.
struct PageMove {
    PagePosition position;
    bool newPage = false;           // another page (or the last one again) is to be listed
    bool noFollowingPage = false;   // the user tried to go past the last page
    std::optional<NextPage> leave;  // the pages end, with this page to go to
    friend bool operator==(const PageMove&, const PageMove&) = default;
};

// The move for the key (Up, Down, PageUp, PageDown or Escape) that left the row at
// `position`. Up and Down go to the row before or after, PageUp and PageDown to the page
// before or after; a change of page puts the cursor on the new page's first row. Past the
// last page the last page is listed again ("No following page"). Before the first page:
// PageUp leaves for the header page, Up comes back to the component pages afresh. Escape
// leaves for the leave menu.
PageMove moveOnComponentPages(PagePosition position, EditKey key);

// The component pages, from page 1, row 1, until the user leaves them: returns the page to
// go to, LeavePages (Escape), HeaderPage (PageUp on page 1) or ComponentPages again (Up on
// row 1). The rows change `components` in place.
NextPage editComponentPages(Console& console, ComponentTable& components,
                            std::string_view dataFileName, std::string_view units);

}  // namespace kavren
