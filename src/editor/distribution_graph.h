#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "editor/component_page_display.h"
#include "graphics/graphics_screen.h"

namespace kavren {

// The picture of one component's triangle: the x of its three points on the axis and
// their labels.
struct DistributionPicture {
    int minimumX = 0;
    int modeX = 0;
    int maximumX = 0;
    std::string minimumLabel;
    std::string modeLabel;
    std::string maximumLabel;
    friend bool operator==(const DistributionPicture&, const DistributionPicture&) = default;
};

// Places the component's points from its three value texts (a text that does not convert
// counts as 0). When the minimum equals the maximum, all three stand at x 160 and are
// labelled with the minimum; otherwise the minimum stands at 45, the maximum at 275 and
// the mode in proportion between them, rounded to the nearest pixel (halves away from
// zero). Values out of order place the mode off the scale, or off the screen; a mode far
// beyond the screen is held at a distance that draws the same.
DistributionPicture distributionPicture(std::string_view minimum, std::string_view mode,
                                        std::string_view maximum);

// The caption of row `row`: its number, ": " and the component's name.
std::string graphCaption(int row, std::string_view name);

// Draws the picture on the open graphics screen in its state after opening: the axis, the
// triangle's sides, the dashed line from the apex, the labels, the caption and the prompt.
// Drawing clips at the screen's edges.
void drawDistributionGraph(GraphicsScreen& screen, const DistributionPicture& picture,
                           std::string_view caption);

// Shows the graph of the component in slot `currentRow` (which holds one) on the graphics
// screen and waits for one key (an extended key taken whole). When the graphics screen
// cannot be opened, the notice stays on the text screen for that key. Then the graphics
// screen is closed and the text screen restored; the caller draws its page again.
void showDistributionGraph(Console& console, const ComponentTable& components, int currentRow);

}  // namespace kavren
