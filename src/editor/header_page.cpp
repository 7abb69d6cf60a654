#include "editor/header_page.h"

#include <optional>
#include <string>

#include "console/emphasis.h"
#include "editor/line_editor.h"
#include "editor/message_line.h"
#include "editor/messages.h"
#include "editor/number_entry.h"

namespace kavren {

namespace {

// One field of the page: its label, its highlighted bar (the typing cells and one cell
// to their left) and where its text stands, in the editing area's coordinates.
struct HeaderFieldLayout {
    std::string_view label;
    int labelColumn;
    int row;
    int barColumn;
    int barCells;
    int width;  // the typing cells; the text starts at barColumn + 1
};

constexpr HeaderFieldLayout Layouts[] = {
    {"   Project name   ", 1, 4, 19, 61, 60},
    {"Assessment name   ", 1, 8, 19, 36, 35},
    {"Units", 8, 12, 15, 21, 20},
    {"Degree of dependency", 8, 16, 30, 11, 10},
};
constexpr std::string_view RangeLabel = "(0 to 1)";
constexpr int RangeLabelColumn = 44;

const HeaderFieldLayout& layoutOf(HeaderField field) {
    return Layouts[static_cast<int>(field)];
}

int textColumn(const HeaderFieldLayout& layout) {
    return layout.barColumn + 1;
}

HeaderField fieldAfter(HeaderField field) {
    return field == HeaderField::Dependency ? field
                                            : static_cast<HeaderField>(static_cast<int>(field) + 1);
}

HeaderField fieldBefore(HeaderField field) {
    return field == HeaderField::ProjectName
               ? field
               : static_cast<HeaderField>(static_cast<int>(field) - 1);
}

void drawHeaderPage(Console& console, const std::string_view (&texts)[4]) {
    emphasisOff(console);
    console.clearWindow();
    for (const HeaderFieldLayout& layout : Layouts) {
        console.moveCursor(layout.labelColumn, layout.row);
        console.write(layout.label);
    }
    const HeaderFieldLayout& dependency = layoutOf(HeaderField::Dependency);
    console.moveCursor(RangeLabelColumn, dependency.row);
    console.write(RangeLabel);

    emphasisOn(console);
    for (const HeaderFieldLayout& layout : Layouts) {
        console.moveCursor(layout.barColumn, layout.row);
        console.write(std::string(static_cast<std::size_t>(layout.barCells), ' '));
    }
    for (int field = 0; field < 4; ++field) {
        console.moveCursor(textColumn(Layouts[field]), Layouts[field].row);
        console.write(texts[field]);
    }
}

// Types one of the three text fields through a working text of the line editor's length,
// which is cut back to the field's own.
template <std::size_t Length>
EditKey editTextField(Console& console, const HeaderFieldLayout& layout, FixedText<Length>& text) {
    std::string working = text.str();
    const EditKey key =
        editLine(console, textColumn(layout), layout.row, layout.width, working, TypingHint::None);
    text = working;
    return key;
}

}  // namespace

HeaderMove moveOnHeaderPage(HeaderField field, EditKey key) {
    switch (key) {
        case EditKey::Down:
        case EditKey::Right:
            return HeaderMove{fieldAfter(field)};
        case EditKey::Up:
            return HeaderMove{fieldBefore(field)};
        case EditKey::Escape:
            return HeaderMove{field, NextPage::LeavePages};
        case EditKey::PageDown:
            return HeaderMove{field, NextPage::ComponentPages};
        case EditKey::PageUp:
            return HeaderMove{field, NextPage::HeaderPage, true};
        default:
            return HeaderMove{field};
    }
}

NextPage editHeaderPage(Console& console, FixedText<ProjectNameLength>& projectName,
                        FixedText<AssessmentNameLength>& assessmentName, NumberText& dependency,
                        FixedText<UnitsLength>& units) {
    NextPage nextPage = NextPage::HeaderPage;
    const std::string_view texts[4] = {projectName.view(), assessmentName.view(), units.view(),
                                       dependency.view()};
    drawHeaderPage(console, texts);

    // The key that ended the current field, or nothing when the degree of dependency was
    // out of range (the key is then dropped and the field typed again).
    auto editField = [&](HeaderField field) -> std::optional<EditKey> {
        const HeaderFieldLayout& layout = layoutOf(field);
        switch (field) {
            case HeaderField::ProjectName:
                return editTextField(console, layout, projectName);
            case HeaderField::AssessmentName:
                return editTextField(console, layout, assessmentName);
            case HeaderField::Units:
                return editTextField(console, layout, units);
            case HeaderField::Dependency:
                break;
        }
        Real value;  // only the text is kept
        const EditKey key = editNumber(console, textColumn(layout), layout.row, layout.width,
                                       dependency, value, TypingHint::None);
        if (!checkDependency(console, dependency.view())) {
            return std::nullopt;
        }
        return key;
    };

    // The degree of dependency as the page last accepted it: an end of the program while a
    // refused text is being corrected leaves this in the assessment, never the refused one.
    std::string acceptedDependency = dependency.str();
    try {
        HeaderField field = HeaderField::ProjectName;
        while (nextPage == NextPage::HeaderPage) {
            const std::optional<EditKey> key = editField(field);
            if (!key) {
                continue;
            }
            acceptedDependency = dependency.str();
            const HeaderMove move = moveOnHeaderPage(field, *key);
            if (move.noPreviousPage) {
                showMessage(console, NoPreviousPage);
            }
            field = move.field;
            nextPage = move.nextPage;
        }
    } catch (...) {
        dependency = acceptedDependency;
        throw;
    }
    return nextPage;
}

}  // namespace kavren
