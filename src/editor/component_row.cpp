#include "editor/component_row.h"

#include <optional>
#include <string>

#include "editor/distribution_graph.h"
#include "editor/line_editor.h"
#include "editor/message_line.h"
#include "editor/messages.h"
#include "editor/number_entry.h"
#include "number/parse_real.h"

namespace kavren {

namespace {

constexpr int NameWidth = static_cast<int>(ComponentNameLength);
constexpr int ValueWidth = static_cast<int>(NumberTextLength);
constexpr int ValueStep = ModeColumn - MinimumColumn;  // 12, from one value field to the next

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

Real valueOf(std::string_view text) {
    const ParsedReal parsed = parseReal(text);
    return parsed.ok ? parsed.value : Real();
}

NumberText& valueText(Component& component, int fieldColumn) {
    switch (fieldColumn) {
        case MinimumColumn:
            return component.minimum;
        case ModeColumn:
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

RowMove moveFromNameField(bool holdsComponent, EditKey key) {
    if (leavesRow(key)) {
        return RowMove{LeaveRow, RowAction::Return, key, std::nullopt};
    }
    if (key == EditKey::Right || key == EditKey::Graph) {
        if (!holdsComponent) {
            return RowMove{NameColumn, RowAction::EditField, key, NeedComponentName};
        }
        if (key == EditKey::Right) {
            return RowMove{MinimumColumn, RowAction::EditField, key, std::nullopt};
        }
        return RowMove{NameColumn, RowAction::ShowGraph, key, std::nullopt};
    }
    return RowMove{NameColumn, RowAction::EditField, key, std::nullopt};  // Left
}

RowMove moveFromValueField(int fieldColumn, EditKey key, bool withinLimit, bool inOrder) {
    if (!withinLimit) {
        return RowMove{fieldColumn, RowAction::EditField, key, TooBig};  // the key is dropped
    }
    int next = fieldColumn;
    EditKey goOnWith = key;
    if (key == EditKey::Right) {
        if (fieldColumn != MaximumColumn) {
            return RowMove{fieldColumn + ValueStep, RowAction::EditField, key, std::nullopt};
        }
        goOnWith = EditKey::Down;  // out of the row downwards
    } else if (key == EditKey::Left) {
        if (fieldColumn != MinimumColumn) {
            return RowMove{fieldColumn - ValueStep, RowAction::EditField, key, std::nullopt};
        }
        next = NameColumn;
    } else if (leavesRow(key)) {
        next = LeaveRow;
    }
    // Leaving the value fields, or the graph: only with the values in order.
    if (!inOrder) {
        return RowMove{MinimumColumn, RowAction::EditField, goOnWith, ParametersCantDecrease};
    }
    if (goOnWith == EditKey::Graph) {
        return RowMove{fieldColumn, RowAction::ShowGraph, goOnWith, std::nullopt};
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

bool withinSizeLimit(Real value) {
    static const Real limit = parseReal("1.0e18").value;
    return value <= limit && value >= -limit;
}

bool parametersInOrder(std::string_view minimum, std::string_view mode, std::string_view maximum) {
    const Real most = valueOf(mode);
    return valueOf(minimum) <= most && most <= valueOf(maximum);
}

bool checkParameterOrder(Console& console, std::string_view minimum, std::string_view mode,
                         std::string_view maximum) {
    if (parametersInOrder(minimum, mode, maximum)) {
        return true;
    }
    showMessage(console, ParametersCantDecrease);
    return false;
}

namespace {

// Shows the move's message, takes its field and does its action; the ending key when the
// move leaves the row.
std::optional<EditKey> carryOut(Console& console, const RowMove& move, int& fieldColumn,
                                ComponentTable& components, std::string_view dataFileName,
                                std::string_view units, int pageStart, int currentRow) {
    if (move.message) {
        showMessage(console, *move.message);
    }
    fieldColumn = move.fieldColumn;
    switch (move.action) {
        case RowAction::EditField:
            break;
        case RowAction::ShowGraph:
            showDistributionGraph(console, components, dataFileName, units, pageStart, currentRow);
            break;
        case RowAction::Return:
            return move.key;
    }
    return std::nullopt;
}

}  // namespace

EditKey editRowValues(Console& console, int& fieldColumn, int rowLine, ComponentTable& components,
                      std::string_view dataFileName, std::string_view units, int pageStart,
                      int currentRow, NextPage page) {
    Component& component = *components[static_cast<std::size_t>(currentRow - 1)];
    // The values as the row last accepted them, each within the limit and all in order: an
    // end of the program while a refused value is being corrected leaves these in the
    // assessment, never the refused ones.
    Component accepted = component;
    try {
        for (;;) {
            Real value;
            const EditKey key = editNumber(console, fieldColumn, rowLine, ValueWidth,
                                           valueText(component, fieldColumn), value, page);
            const bool withinLimit = withinSizeLimit(value);
            const bool inOrder = parametersInOrder(component.minimum.view(), component.mode.view(),
                                                   component.maximum.view());
            if (withinLimit && inOrder) {
                accepted = component;
            }
            const RowMove move = moveFromValueField(fieldColumn, key, withinLimit, inOrder);
            if (std::optional<EditKey> leaving =
                    carryOut(console, move, fieldColumn, components, dataFileName, units, pageStart,
                             currentRow)) {
                return *leaving;
            }
        }
    } catch (...) {
        component = accepted;
        throw;
    }
}

EditKey editComponentRow(Console& console, int& fieldColumn, int rowLine,
                         ComponentTable& components, std::string_view dataFileName,
                         std::string_view units, int pageStart, int currentRow, NextPage page) {
    std::unique_ptr<Component>& slot = components[static_cast<std::size_t>(currentRow - 1)];
    fieldColumn = NameColumn;
    for (;;) {
        if (fieldColumn != NameColumn) {
            const EditKey key = editRowValues(console, fieldColumn, rowLine, components,
                                              dataFileName, units, pageStart, currentRow, page);
            if (fieldColumn != NameColumn) {
                return key;
            }
            continue;
        }
        std::string text;
        const EditKey key = editLine(console, NameColumn, rowLine, NameWidth, text, page);
        showNameChange(console, applyNameText(slot, text), rowLine);
        const RowMove move = moveFromNameField(slot != nullptr, key);
        if (std::optional<EditKey> leaving = carryOut(console, move, fieldColumn, components,
                                                      dataFileName, units, pageStart, currentRow)) {
            return *leaving;
        }
    }
}

}  // namespace kavren
