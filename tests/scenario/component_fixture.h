#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace kavren::test {

// Screen places on the component pages: row k (0 to 7) of a page stands on screen row
// 7 + 2k; the fields start at columns 6, 44, 56 and 68.
inline constexpr int NameColumn = 6;
inline constexpr int MinColumn = 44;
inline constexpr int ModeColumn = 56;
inline constexpr int MaxColumn = 68;
constexpr int screenRowOfLine(int k) {
    return 7 + 2 * k;
}
constexpr Place fieldPlace(int column, int k) {
    return Place{column, screenRowOfLine(k)};
}

// What the editing area shows while the graphics screen is opened.
inline constexpr std::string_view GraphicsNotInstalledText =
    "CGA compatible graphics not installed.  Any key to continue...";

// The message line of the component pages without a message: the graphics hint alone.
inline const std::string HintRow = std::string(59, ' ') + "Ctrl-G for graphics" + "  ";

// One component as the data file holds it.
struct FileComponent {
    std::string name, minimum, mode, maximum;
};

// A data file with these components in slots 1, 2, ...
inline std::string dataFileWith(const std::vector<FileComponent>& components,
                                const std::string& units = "kUSD") {
    std::vector<std::string> lines = {"KAVREN89.2", "Project", "Assessment", units, "0.5"};
    for (const FileComponent& c : components) {
        lines.insert(lines.end(), {c.name, c.minimum, c.mode, c.maximum});
    }
    return dataFile(lines);
}

// A row of a page as a person sees it: the number, the bands with their full blocks, and
// the texts in their fields; blanks at the end left out.
inline std::string rowFrameText(int row, const FileComponent& c = {}) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d", row);
    std::string line = std::string(number) + "  ";
    auto field = [&](const std::string& text, int width) {
        line += text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
    };
    field(c.name, 35);
    line += "\u2588\u2588 ";
    field(c.minimum, 10);
    line += "\u2588 ";
    field(c.mode, 10);
    line += "\u2588 ";
    field(c.maximum, 10);
    while (line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// The colours of a row frame's line: number and blank normal, then the bands highlighted.
inline std::string rowFrameColours() {
    return std::string(4, '.') + std::string(73, '#') + std::string(3, '.');
}

// The editing area (screen rows 3 to 23) of a component page: the heading with `units`,
// the rows of the page from `pageStart` (components by slot), and `messageLine` as text.
inline std::string componentPageText(const std::string& units, int pageStart,
                                     const std::vector<FileComponent>& bySlot,
                                     const std::string& messageLine = HintRow) {
    auto trimmed = [](std::string line) {
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        return line;
    };
    std::string text =
        trimmed("              COMPONENTS    in units of   " + units) + "\n\n" +
        "              Component Name                  Min.        Mode        Max.\n\n";
    for (int k = 0; k < 8; ++k) {
        const int row = pageStart + k;
        const std::size_t slot = static_cast<std::size_t>(row - 1);
        text += rowFrameText(row, slot < bySlot.size() ? bySlot[slot] : FileComponent{}) + "\n\n";
    }
    return text + trimmed(messageLine);
}

// The whole program on the component pages.
class ComponentEditing : public Editing {
  protected:
    // Opens an existing file holding `components` and goes to the component pages.
    void openWith(const std::vector<FileComponent>& components) {
        writeFile("DEMO.DAT", dataFileWith(components));
        openExisting("demo.dat");
        pressScan(ScanCode::PageDown);
    }
    void right() { enter(); }
    void left() { pressScan(ScanCode::Left); }
    void up() { pressScan(ScanCode::Up); }
    void down() { pressScan(ScanCode::Down); }
    void pageUp() { pressScan(ScanCode::PageUp); }
    void pageDown() { pressScan(ScanCode::PageDown); }
    void graph() { press(KeyCode::Bell); }
    void pressKey(const KeyPress& key) {
        if (key.extended) {
            pressScan(key.code);
        } else {
            press(key.code);
        }
    }
    // From row 1 of the pages to `row`, with PageDown and Down.
    void walkTo(int row) {
        for (int page = 1; page + 8 <= row; page += 8) {
            pageDown();
        }
        for (int k = 0; k < (row - 1) % 8; ++k) {
            down();
        }
    }
    // The row number shown on line k of the page on the screen.
    std::string rowNumberOn(const Screen& s, int k) const {
        return textAt(s, 1, screenRowOfLine(k), 3);
    }
};

}  // namespace kavren::test
