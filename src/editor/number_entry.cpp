#include "editor/number_entry.h"

#include "data/entry_rules.h"
#include "editor/line_editor.h"
#include "editor/message_line.h"
#include "editor/messages.h"

namespace kavren {

EditKey editNumber(Console& console, int column, int row, int width, NumberText& text, Real& value,
                   TypingHint hint) {
    for (;;) {
        std::string working = text.str();
        const EditKey key = editLine(console, column, row, width, working, hint);
        const NumberEntry entry = enterNumberText(working);
        text = entry.text;
        if (entry.legal) {
            value = entry.value;
            return key;
        }
        showMessage(console, IllegalRealNumber);
    }
}

bool checkDependency(Console& console, std::string_view text) {
    if (dependencyInRange(text)) {
        return true;
    }
    showMessage(console, IllegalDependency);
    return false;
}

}  // namespace kavren
