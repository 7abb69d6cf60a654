#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "editor/edit_key.h"

namespace kavren {

// The longest text the line editor works on; callers with shorter texts pass a working
// text of this length and cut the result back to their own.
inline constexpr std::size_t LineTextLength = 60;

// One field being typed, as plain values. Before the first printable key the field holds
// its old text; the first printable key replaces it, and from then on `text` is what has
// been typed (there is no editing inside the old text).
struct LineField {
    int width = 0;     // the cells of the field: the most characters that can be typed
    std::string text;  // the old text, then the typed one
    bool typing = false;
    std::optional<EditKey> endingKey;  // set when the field has ended
};

// What a key did to the field, for the screen to show.
enum class LineEffect {
    Nothing,   // BackSpace with nothing to take away
    Ended,     // an ending key: the field ended with it, text unchanged
    Began,     // the first printable key: the field is blanked and shows that character
    Appended,  // a printable key while typing: one more character at the cursor
    Erased,    // BackSpace while typing: the last character taken away
};

// What the message line holds once typing has begun: nothing, or the graph's hint again (on
// the component pages, where it stands while nothing else is said).
enum class TypingHint { None, GraphHint };

// Applies one key to a field that has not ended. A field that becomes full (width
// characters typed) ends at once with Right, after the effect of the key that filled it.
LineEffect applyLineKey(LineField& field, EditKey key);

// Types the field of `width` cells at (column, row) of the editing area, starting from
// `text` (at most 60 characters, changed in place), and gives the key that ended it
// (Right when it filled up). An ending key before anything is typed leaves `text` and the
// screen as they are. Typing clears the message line and writes `hint` there. Leaves emphasis
// on once typing has begun.
EditKey editLine(Console& console, int column, int row, int width, std::string& text,
                 TypingHint hint);

}  // namespace kavren
