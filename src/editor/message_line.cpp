#include "editor/message_line.h"

#include "console/emphasis.h"
#include "editor/edit_frame.h"

namespace kavren {

namespace {

constexpr int Black = 0;
constexpr int Blinking = 16;  // added to a letter colour

}  // namespace

void showMessage(Console& console, std::string_view message) {
    message = message.substr(0, MaxMessageLength);
    const int length = static_cast<int>(message.size());

    emphasisOff(console);
    console.moveCursor(1, MessageLineRow);
    console.clearToLineEnd();

    console.moveCursor(40 - length / 2, MessageLineRow);
    emphasisOn(console);
    console.setLetterColour(Black + Blinking);
    console.write("  ");
    console.write(message);
    console.write("  \a");
    console.setLetterColour(Black);
}

}  // namespace kavren
