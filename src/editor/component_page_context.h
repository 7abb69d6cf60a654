#pragma once

#include <string_view>

#include "console/console.h"
#include "editor/component_page_display.h"

namespace kavren {

// Where the cursor stands on the component pages: the first row of the page shown, the row
// under the cursor and its line in the editing area (always rowLineOf(pageStart,
// currentRow)).
struct PagePosition {
    int pageStart = 1;
    int currentRow = 1;
    int rowLine = FirstRowLine;
    friend bool operator==(const PagePosition&, const PagePosition&) = default;
};

// What the component pages and their rows work on: the console, the table the rows change
// in place, the file's name and units (the frame and the heading), and where the cursor
// stands.
struct ComponentPagesContext {
    Console& console;
    ComponentTable& components;
    std::string_view dataFileName;
    std::string_view units;
    PagePosition position;
};

// Draws the pages' screen afresh (after the graph): the frame, the heading and the page
// shown.
void redrawComponentPages(const ComponentPagesContext& pages);

}  // namespace kavren
