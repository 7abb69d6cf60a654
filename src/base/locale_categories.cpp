#include "base/locale_categories.h"

#include <clocale>
#include <cstring>

namespace kavren {

namespace {

// Whether the categories are taken at their first use, and which have been taken.
struct LocaleTaking {
    bool whenNeeded = false;
    bool characterType = false;
    bool messages = false;
};

LocaleTaking& taking() {
    static LocaleTaking state;
    return state;
}

}  // namespace

void takeTheLocale() {
    LocaleTaking& state = taking();
    state.characterType = state.messages = true;
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
}

void takeTheLocaleWhenNeeded() {
    taking().whenNeeded = true;
}

void needCharacterType() {
    LocaleTaking& state = taking();
    if (state.whenNeeded && !state.characterType) {
        state.characterType = true;
        std::setlocale(LC_CTYPE, "");
    }
}

std::string systemErrorText(int code) {
    needCharacterType();
    LocaleTaking& state = taking();
    if (state.whenNeeded && !state.messages) {
        state.messages = true;
        std::setlocale(LC_MESSAGES, "");
    }
    return std::strerror(code);
}

}  // namespace kavren
