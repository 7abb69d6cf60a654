#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/program_run.h"

namespace kavren::test {

// Screen places of the header page's fields: where the cursor waits in each.
struct Place {
    int column;
    int row;
    friend bool operator==(const Place&, const Place&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& p) {
        return out << "(" << p.column << ", " << p.row << ")";
    }
};
inline constexpr Place ProjectNamePlace{20, 6};
inline constexpr Place AssessmentNamePlace{20, 10};
inline constexpr Place UnitsPlace{16, 14};
inline constexpr Place DependencyPlace{31, 18};
inline constexpr Place FieldPlaces[] = {ProjectNamePlace, AssessmentNamePlace, UnitsPlace,
                                        DependencyPlace};
inline constexpr Place LeaveMenuPlace{33, 19};

// The frame's rows as a person sees them.
inline std::string editingFileRow(const std::string& name) {
    return "  Editing file :  \u2588\u2588   " + name;
}
inline const std::string ControlsRow =
    "  Controls :  \u2588\u2588   \u2191   \u2193   \u2190   \u2192  \u25c4\u2518   PgUp   PgDn"
    "   TAB   BackSpace   ESC";

// The header page of rows 1 to 24 with the four texts, as text and as colours.
inline std::string headerPageText(const std::string& name, const std::string& project,
                                  const std::string& assessment, const std::string& units,
                                  const std::string& dependency) {
    auto field = [](std::string label, int textColumn, const std::string& text) {
        std::string row = label + std::string(textColumn - 1 - label.size(), ' ') + text;
        while (!row.empty() && row.back() == ' ') {
            row.pop_back();
        }
        return row;
    };
    std::string dependencyRow = "       Degree of dependency   " + dependency;
    dependencyRow += std::string(43 - dependencyRow.size(), ' ') + "(0 to 1)";
    return editingFileRow(name) + "\n\n\n\n\n" + field("   Project name   ", 20, project) +
           "\n\n\n\n" + field("Assessment name   ", 20, assessment) + "\n\n\n\n" +
           field("       Units", 16, units) + "\n\n\n\n" + dependencyRow + "\n\n\n\n\n\n" +
           ControlsRow;
}

inline std::string headerPageColours() {
    const std::string normal(80, '.');
    auto bar = [](int from, int to) {
        return std::string(from - 1, '.') + std::string(to - from + 1, '#') +
               std::string(80 - to, '.');
    };
    std::string picture = std::string(80, '#') + "\n";  // row 1
    for (int row = 2; row <= 23; ++row) {
        switch (row) {
            case 6:
                picture += bar(19, 79);
                break;
            case 10:
                picture += bar(19, 54);
                break;
            case 14:
                picture += bar(15, 35);
                break;
            case 18:
                picture += bar(30, 40);
                break;
            default:
                picture += normal;
        }
        picture += "\n";
    }
    return picture + std::string(80, '#');  // row 24
}

// The editing area (rows 3 to 23) showing the leave menu.
inline const std::string LeaveMenuText =
    "\n\n\n\n"
    "                   Do what with this file ?\n\n\n"
    "                       E = Return to editing\n\n"
    "                       S = Send to the assessment program\n\n"
    "                       X = Exit and save file\n\n"
    "                       Q = Quit without saving\n\n\n"
    "                   Select one :\n\n\n\n";

// The whole program, for runs that open the editor.
class Editing : public ProgramRun {
  protected:
    // The keys to the editor on a new file, or on an existing one through the main menu.
    void openNew(const std::string& name) { device.type(name + "\ry"); }
    void openExisting(const std::string& name) { device.type(name + "\re"); }

    void press(std::uint8_t code) { device.press(code); }
    void pressScan(std::uint8_t scanCode) { device.pressExtended(scanCode); }
    void escape() { device.press(KeyCode::Escape); }
    void enter() { device.press(KeyCode::Enter); }

    Place cursor() const { return Place{screen().cursorColumn, screen().cursorRow}; }

    // A run is one script: what the screen showed part of the way is read afterwards.
    // mark() names the key queued next; shownAt(mark) is the screen when it was awaited.
    std::size_t mark() const { return device.keysLeft(); }
    const Screen& shownAt(std::size_t mark) const { return device.screensAtRead.at(mark); }
    static Place cursorOf(const Screen& s) { return Place{s.cursorColumn, s.cursorRow}; }
    std::string messageLine() const { return row(23); }
    // The message line with `message` shown on it.
    static std::string messageRow(const std::string& message) {
        const int n = static_cast<int>(message.size());
        const int from = 40 - n / 2;
        return std::string(from - 1, ' ') + "  " + message + "  " +
               std::string(80 - (from - 1) - n - 4, ' ');
    }
    static std::string blankRow() { return std::string(80, ' '); }
};

// The data file's bytes for these lines.
inline std::string dataFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The recovery file's bytes for a data file's bytes: the recovery tag line in place of the
// data file's tag line.
inline std::string recoveryOf(const std::string& dataFileBytes) {
    const std::string dataTag = "KAVREN89.2\r\n";
    EXPECT_EQ(dataFileBytes.substr(0, dataTag.size()), dataTag);
    return "KAVREN89.2 RECOVERY\r\n" + dataFileBytes.substr(dataTag.size());
}

}  // namespace kavren::test
