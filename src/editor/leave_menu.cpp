#include "editor/leave_menu.h"

#include "base/code_page_437.h"
#include "base/upper_case.h"
#include "console/emphasis.h"
#include "console/keys.h"
#include "editor/message_line.h"

namespace kavren {

namespace {

constexpr int SelectColumn = 33;  // just behind "Select one : "
constexpr int SelectRow = 17;
constexpr int ReportColumn = 20;
constexpr int ReportRow = 19;
constexpr int AreaColumns = 80;
constexpr std::string_view NotSaved = "File not saved - edits kept";

void moveToSelection(Console& console) {
    emphasisOff(console);
    console.moveCursor(SelectColumn, SelectRow);
}

}  // namespace

std::optional<LeaveChoice> leaveChoiceOf(std::uint8_t code) {
    switch (upperCase(code)) {
        case 'E':
            return LeaveChoice::ReturnToEditing;
        case 'S':
            return LeaveChoice::SendToComputation;
        case 'X':
            return LeaveChoice::ExitAndSave;
        case 'Q':
            return LeaveChoice::QuitWithoutSaving;
        default:
            return std::nullopt;
    }
}

std::string badKeyMessage(std::uint8_t code) {
    std::uint8_t shown = upperCase(code);
    switch (shown) {
        case KeyCode::Bell:
        case KeyCode::BackSpace:
        case 10:  // line feed
        case KeyCode::Enter:
            shown = ' ';
            break;
        default:
            break;
    }
    std::string message = "Bad key \"";
    message.push_back(static_cast<char>(shown));
    message.push_back('"');
    return message;
}

void drawLeaveMenu(Console& console) {
    emphasisOff(console);
    console.clearWindow();
    const struct {
        int column, row;
        std::string_view text;
    } lines[] = {
        {20, 5, "Do what with this file ?"},
        {24, 8, "E = Return to editing"},
        {24, 10, "S = Send to the assessment program"},
        {24, 12, "X = Exit and save file"},
        {24, 14, "Q = Quit without saving"},
        {20, 17, "Select one : "},
    };
    for (const auto& line : lines) {
        console.moveCursor(line.column, line.row);
        console.write(line.text);
    }
}

LeaveChoice readLeaveChoice(Console& console) {
    for (;;) {
        moveToSelection(console);
        const KeyPress press = console.readKeyPress();
        if (press.extended) {
            showMessage(console, badKeyMessage(KeyCode::Extended));
            continue;
        }
        if (std::optional<LeaveChoice> choice = leaveChoiceOf(press.code)) {
            return *choice;
        }
        showMessage(console, badKeyMessage(press.code));
    }
}

std::vector<std::string> saveFailureLines(const RuntimeError& error, const LocaleCharset& charset) {
    std::vector<std::string> lines = runtimeErrorLines(error, charset);
    for (std::string& line : lines) {
        line = programTextOf(line, charset);
    }
    return lines;
}

namespace {

// Two lines below the menu that say why the file was not saved, and the message line.
void showNotSaved(Console& console, const std::vector<std::string>& lines) {
    emphasisOff(console);
    int row = ReportRow;
    for (int r = ReportRow; r < ReportRow + 2; ++r) {
        console.moveCursor(1, r);
        console.clearToLineEnd();
    }
    for (const std::string& line : lines) {
        if (row >= ReportRow + 2) {
            break;
        }
        // A long line (a long path) starts at the left edge; the last column stays free,
        // so that nothing wraps onto the message line.
        constexpr int Room = AreaColumns - ReportColumn;
        const bool fits = static_cast<int>(line.size()) <= Room;
        console.moveCursor(fits ? ReportColumn : 1, row);
        console.write(std::string_view(line).substr(0, AreaColumns - 1));
        ++row;
    }
    showMessage(console, NotSaved);
    moveToSelection(console);
}

}  // namespace

void showSaveFailure(Console& console, const RuntimeError& error) {
    showNotSaved(console, saveFailureLines(error, LocaleCharset::current()));
}

std::vector<std::string> changedOnDiskLines(std::string_view fileName, bool made) {
    return {std::string(fileName) + (made ? " was made" : " was changed") + " by another program",
            std::string(made ? "since editing began" : "since it was loaded") +
                ". X or S again saves over it."};
}

void showChangedOnDisk(Console& console, std::string_view fileName, bool made) {
    showNotSaved(console, changedOnDiskLines(fileName, made));
}

}  // namespace kavren
