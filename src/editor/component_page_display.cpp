#include "editor/component_page_display.h"

#include <string>

#include "console/emphasis.h"
#include "editor/edit_frame.h"
#include "editor/messages.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr std::string_view UnitsTitle = "COMPONENTS    in units of   ";
constexpr std::string_view ColumnTitles =
    "Component Name                  Min.        Mode        Max.";
constexpr int TitleColumn = 15;

// The bands of a row behind its number and blank, with full blocks (code 219) between them.
const std::string& rowBands() {
    static const std::string bands = std::string(36, ' ') + "\xdb\xdb" + std::string(11, ' ') +
                                     "\xdb" + std::string(11, ' ') + "\xdb" + std::string(11, ' ');
    return bands;
}

}  // namespace

Component* componentAt(const ComponentTable& components, int row) {
    if (row < 1 || row > static_cast<int>(MaxComponents)) {
        return nullptr;
    }
    return components[static_cast<std::size_t>(row - 1)].get();
}

void showComponentHeading(Console& console, std::string_view units) {
    emphasisOff(console);
    console.clearWindow();
    console.moveCursor(TitleColumn, 1);
    console.write(UnitsTitle);
    console.write(units);
    console.moveCursor(TitleColumn, 3);
    console.write(ColumnTitles);
    console.moveCursor(GraphicsHintColumn, MessageLineRow);
    console.write(GraphicsHint);
}

void showRowFrame(Console& console, int row) {
    emphasisOff(console);
    console.write(wholeNumberText(row, 3));
    console.write(" ");
    emphasisOn(console);
    console.write(rowBands());
}

void listComponentPage(Console& console, const ComponentTable& components, int pageStart) {
    for (int row = pageStart; row < pageStart + RowsPerPage; ++row) {
        console.moveCursor(1, rowLineOf(pageStart, row));
        showRowFrame(console, row);
    }
    for (int row = pageStart; row < pageStart + RowsPerPage; ++row) {
        const Component* component = componentAt(components, row);
        if (component == nullptr) {
            continue;
        }
        const int line = rowLineOf(pageStart, row);
        console.moveCursor(NameColumn, line);
        console.write(component->name.view());
        console.moveCursor(MinimumColumn, line);
        console.write(component->minimum.view());
        console.moveCursor(ModeColumn, line);
        console.write(component->mode.view());
        console.moveCursor(MaximumColumn, line);
        console.write(component->maximum.view());
    }
}

}  // namespace kavren
