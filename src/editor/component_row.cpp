#include "editor/component_row.h"

#include <optional>
#include <string>

#include "data/entry_rules.h"
#include "editor/distribution_graph.h"
#include "editor/line_editor.h"
#include "editor/message_line.h"
#include "editor/messages.h"
#include "editor/number_entry.h"

namespace kavren {

namespace {

constexpr int NameWidth = static_cast<int>(ComponentNameLength);
constexpr int ValueWidth = static_cast<int>(NumberTextLength);

bool leavesRow(EditKey key) {
    switch (key) {
        case EditKey::Up:
        case EditKey::Down:
        case EditKey::PageUp:
        case EditKey::PageDown:
        case EditKey::Escape:
            return true;
        default:
            return false;
    }
}

NumberText& valueText(Component& component, RowField field) {
    switch (field) {
        case RowField::Minimum:
            return component.minimum;
        case RowField::Mode:
            return component.mode;
        default:
            return component.maximum;
    }
}

// Shows on the row what the typed name did: the new component's zero values, or blanks
// over the deleted one's fields. In the colours the line editor left (emphasis on).
void showNameChange(Console& console, NameChange change, int rowLine) {
    if (change == NameChange::Created) {
        for (int column : {MinimumColumn, ModeColumn, MaximumColumn}) {
            console.moveCursor(column, rowLine);
            console.write("0");
        }
    } else if (change == NameChange::Deleted) {
        console.moveCursor(NameColumn, rowLine);
        console.write(std::string(ComponentNameLength, ' '));
        for (int column : {MinimumColumn, ModeColumn, MaximumColumn}) {
            console.moveCursor(column, rowLine);
            console.write(std::string(NumberTextLength, ' '));
        }
    }
}

}  // namespace

int columnOf(RowField field) {
    switch (field) {
        case RowField::OffRow:
            return 0;
        case RowField::Name:
            return NameColumn;
        case RowField::Minimum:
            return MinimumColumn;
        case RowField::Mode:
            return ModeColumn;
        case RowField::Maximum:
            return MaximumColumn;
    }
    return 0;
}

RowMove moveFromNameField(bool holdsComponent, EditKey key) {
    if (leavesRow(key)) {
        return RowMove{RowField::OffRow, RowAction::Return, key, std::nullopt};
    }
    if (key == EditKey::Right || key == EditKey::Graph) {
        if (!holdsComponent) {
            return RowMove{RowField::Name, RowAction::EditField, key, NeedComponentName};
        }
        if (key == EditKey::Right) {
            return RowMove{RowField::Minimum, RowAction::EditField, key, std::nullopt};
        }
        return RowMove{RowField::Name, RowAction::ShowGraph, key, std::nullopt};
    }
    return RowMove{RowField::Name, RowAction::EditField, key, std::nullopt};  // Left
}

RowMove moveFromValueField(RowField field, EditKey key, bool withinLimit, bool inOrder) {
    if (!withinLimit) {
        return RowMove{field, RowAction::EditField, key, TooBig};  // the key is dropped
    }
    RowField next = field;
    EditKey goOnWith = key;
    if (key == EditKey::Right) {
        if (field != RowField::Maximum) {
            const RowField after = field == RowField::Minimum ? RowField::Mode : RowField::Maximum;
            return RowMove{after, RowAction::EditField, key, std::nullopt};
        }
        goOnWith = EditKey::Down;  // out of the row downwards
    } else if (key == EditKey::Left) {
        if (field != RowField::Minimum) {
            const RowField before = field == RowField::Maximum ? RowField::Mode : RowField::Minimum;
            return RowMove{before, RowAction::EditField, key, std::nullopt};
        }
        next = RowField::Name;
    } else if (leavesRow(key)) {
        next = RowField::OffRow;
    }
    // Leaving the value fields, or the graph: only with the values in order.
    if (!inOrder) {
        return RowMove{RowField::Minimum, RowAction::EditField, goOnWith, ParametersCantDecrease};
    }
    if (goOnWith == EditKey::Graph) {
        return RowMove{field, RowAction::ShowGraph, goOnWith, std::nullopt};
    }
    return RowMove{next, RowAction::Return, goOnWith, std::nullopt};
}

NameChange applyNameText(std::unique_ptr<Component>& slot, std::string_view text) {
    if (text.empty()) {
        return NameChange::None;
    }
    if (!slot) {
        slot = std::make_unique<Component>();
        slot->name = text;
        slot->minimum = "0";
        slot->mode = "0";
        slot->maximum = "0";
        return NameChange::Created;
    }
    if (text == " ") {
        slot.reset();
        return NameChange::Deleted;
    }
    slot->name = text;
    return NameChange::Renamed;
}

namespace {

// Shows the move's message and does its action; the ending key when the move leaves the row.
// The graph is drawn over the pages, which are then drawn afresh.
std::optional<EditKey> carryOut(const ComponentPagesContext& pages, const RowMove& move) {
    if (move.message) {
        showMessage(pages.console, *move.message);
    }
    switch (move.action) {
        case RowAction::EditField:
            break;
        case RowAction::ShowGraph:
            showDistributionGraph(pages.console, pages.components, pages.position.currentRow);
            redrawComponentPages(pages);
            break;
        case RowAction::Return:
            return move.key;
    }
    return std::nullopt;
}

}  // namespace

RowValuesEnd editRowValues(const ComponentPagesContext& pages, RowField field) {
    const PagePosition& at = pages.position;
    Component& component = *pages.components[static_cast<std::size_t>(at.currentRow - 1)];
    // The values as the row last accepted them, each within the limit and all in order: an
    // end of the program while a refused value is being corrected leaves these in the
    // assessment, never the refused ones.
    Component accepted = component;
    try {
        for (;;) {
            Real value;
            const EditKey key =
                editNumber(pages.console, columnOf(field), at.rowLine, ValueWidth,
                           valueText(component, field), value, TypingHint::GraphHint);
            const bool withinLimit = withinSizeLimit(value);
            const bool inOrder = parametersInOrder(component.minimum.view(), component.mode.view(),
                                                   component.maximum.view());
            if (withinLimit && inOrder) {
                accepted = component;
            }
            const RowMove move = moveFromValueField(field, key, withinLimit, inOrder);
            field = move.field;
            if (std::optional<EditKey> leaving = carryOut(pages, move)) {
                return RowValuesEnd{*leaving, field};
            }
        }
    } catch (...) {
        component = accepted;
        throw;
    }
}

EditKey editComponentRow(const ComponentPagesContext& pages) {
    const PagePosition& at = pages.position;
    std::unique_ptr<Component>& slot =
        pages.components[static_cast<std::size_t>(at.currentRow - 1)];
    RowField field = RowField::Name;
    for (;;) {
        if (field != RowField::Name) {
            const RowValuesEnd end = editRowValues(pages, field);
            field = end.field;
            if (field != RowField::Name) {
                return end.key;
            }
            continue;
        }
        std::string text;
        const EditKey key =
            editLine(pages.console, NameColumn, at.rowLine, NameWidth, text, TypingHint::GraphHint);
        showNameChange(pages.console, applyNameText(slot, text), at.rowLine);
        const RowMove move = moveFromNameField(slot != nullptr, key);
        field = move.field;
        if (std::optional<EditKey> leaving = carryOut(pages, move)) {
            return *leaving;
        }
    }
}

}  // namespace kavren
