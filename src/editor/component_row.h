#pragma once

#include <optional>
#include <string_view>

#include "data/assessment.h"
#include "editor/component_page_context.h"
#include "editor/edit_key.h"

namespace kavren {

// The row's cursor: the field being typed, or OffRow once the row is left.
enum class RowField { OffRow, Name, Minimum, Mode, Maximum };

// The screen column where a field's text starts: NameColumn, MinimumColumn, ModeColumn or
// MaximumColumn (OffRow has none: 0).
int columnOf(RowField field);

// What the row does after a field has ended.
enum class RowAction {
    EditField,  // type `field` (the same one or another)
    ShowGraph,  // show the component's graph, then type `field` again
    Return,     // leave the field loop: the name field for `field` Name, else the row, with
                // `key`
};

struct RowMove {
    RowField field = RowField::Name;
    RowAction action = RowAction::EditField;
    EditKey key = EditKey::Right;             // the key the row goes on with
    std::optional<std::string_view> message;  // shown on the message line
    friend bool operator==(const RowMove&, const RowMove&) = default;
};

// The move after the name field ended with `key`, the slot holding a component or not
// (after what was typed has created or deleted it): Right goes on to Min., Graph shows
// the graph (both need a component: "Need component name" otherwise, in the name field);
// Left stays; Up, Down, PageUp, PageDown and Escape leave the row.
RowMove moveFromNameField(bool holdsComponent, EditKey key);

// The move after the value field `field` ended with `key`, given whether its value
// is within the size limit and whether the row's values are in order. A value beyond the
// limit keeps the user in the field. Right and Left move among Min., Mode and Max. freely;
// Left in Min. (to the name field), Right in Max. (leaving downwards, as Down), the keys
// that leave the row and Graph need the values in order: "Parameters can't decrease"
// otherwise, and the cursor goes to Min.
RowMove moveFromValueField(RowField field, EditKey key, bool withinLimit, bool inOrder);

// What typing `text` into the name field did to the slot.
enum class NameChange { None, Created, Deleted, Renamed };

// Applies the typed name to the slot: nothing for an empty text (nothing was typed); in an
// empty slot a new component of that name, its values "0"; a single blank over a
// component's name deletes it; any other text renames it.
NameChange applyNameText(std::unique_ptr<Component>& slot, std::string_view text);

// Edits the row under the cursor (`pages.position`) from its name field until a key leads
// off the row; returns that key (Up, Down, PageUp, PageDown or Escape). Creates, renames
// and deletes the component by its name, takes its values through number entry with the
// size limit, and keeps its values in order whenever the value fields are left or the graph
// is asked for. After a graph the pages' screen is drawn afresh.
EditKey editComponentRow(const ComponentPagesContext& pages);

// How the value fields were left: the key, and the field the row goes on with: Name (Left
// from Min.), OffRow (a key that leaves the row) or Maximum with Down (Right from Max.).
struct RowValuesEnd {
    EditKey key = EditKey::Right;
    RowField field = RowField::OffRow;
};

// The value fields of the row under the cursor, from `field` (Min. when called by
// editComponentRow), until they are left. The slot must hold a component. When the program
// ends meanwhile (an exception passes), the component is left with the values it last had
// within the limit and in order, never with a value that is still being corrected.
RowValuesEnd editRowValues(const ComponentPagesContext& pages, RowField field);

}  // namespace kavren
