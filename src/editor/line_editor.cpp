#include "editor/line_editor.h"

#include <algorithm>

#include "console/emphasis.h"
#include "editor/edit_frame.h"
#include "editor/messages.h"

namespace kavren {

LineEffect applyLineKey(LineField& field, EditKey key) {
    if (isEndingKey(key)) {
        field.endingKey = key;
        return LineEffect::Ended;
    }
    if (key == EditKey::BackSpace) {
        if (!field.typing || field.text.empty()) {
            return LineEffect::Nothing;
        }
        field.text.pop_back();
        return LineEffect::Erased;
    }
    LineEffect effect = LineEffect::Appended;
    if (!field.typing) {
        field.typing = true;
        field.text.clear();
        effect = LineEffect::Began;
    }
    field.text.push_back(characterOf(key));
    if (static_cast<int>(field.text.size()) >= field.width) {
        field.endingKey = EditKey::Right;
    }
    return effect;
}

namespace {

// The first typed key: the message line is cleared (and the hint written again), and the
// field becomes an empty highlighted bar holding that character.
void beginTyping(Console& console, int column, int row, int width, char first, TypingHint hint) {
    console.moveCursor(1, MessageLineRow);
    emphasisOff(console);
    console.clearToLineEnd();
    if (hint == TypingHint::GraphHint) {
        console.moveCursor(GraphicsHintColumn, MessageLineRow);
        console.write(GraphicsHint);
    }
    console.moveCursor(column, row);
    emphasisOn(console);
    console.write(std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
    console.moveCursor(column, row);
    console.write(std::string_view(&first, 1));
}

}  // namespace

EditKey editLine(Console& console, int column, int row, int width, std::string& text,
                 TypingHint hint) {
    LineField field{width, text.substr(0, LineTextLength), false, std::nullopt};
    console.moveCursor(column, row);
    while (!field.endingKey) {
        const EditKey key = readEditKey(console);
        switch (applyLineKey(field, key)) {
            case LineEffect::Began:
                beginTyping(console, column, row, width, characterOf(key), hint);
                break;
            case LineEffect::Appended: {
                const char c = characterOf(key);
                console.write(std::string_view(&c, 1));
                break;
            }
            case LineEffect::Erased:
                console.write("\b \b");
                break;
            case LineEffect::Nothing:
            case LineEffect::Ended:
                break;
        }
    }
    if (field.typing) {
        text = field.text;
    }
    return *field.endingKey;
}

}  // namespace kavren
