#include <cstdio>
#include <memory>
#include <string>

#include "editor/component_page_display.h"
#include "editor_fixture.h"

namespace kavren::test {
namespace {

using ComponentPageDisplay = EditorScreen;

std::unique_ptr<Component> component(const char* name, const char* minimum, const char* mode,
                                     const char* maximum) {
    auto c = std::make_unique<Component>();
    c->name = name;
    c->minimum = minimum;
    c->mode = mode;
    c->maximum = maximum;
    return c;
}

TEST_F(ComponentPageDisplay, ARowFrameIsTheNumberThenTheBandsBetweenFullBlocks) {
    for (int row : {1, 42, 992}) {
        SCOPED_TRACE(row);
        console.moveCursor(1, 5);
        showRowFrame(console, row);
        char number[8];
        std::snprintf(number, sizeof number, "%3d", row);
        EXPECT_EQ(text(1, screenRow(5), 80), std::string(number) + " " + std::string(36, ' ') +
                                                 "\xdb\xdb" + std::string(11, ' ') + "\xdb" +
                                                 std::string(11, ' ') + "\xdb" +
                                                 std::string(11, ' ') + "   ");
        for (int column = 1; column <= 77; ++column) {
            EXPECT_EQ(attribute(column, screenRow(5)), column <= 4 ? Normal : Emphasis) << column;
        }
        EXPECT_EQ(console.cursorColumn(), 78);
    }
}

TEST_F(ComponentPageDisplay, TheHeadingClearsTheAreaAndWritesTheUnitsTitlesAndHint) {
    console.moveCursor(1, 20);
    console.write("left over");
    showComponentHeading(console, "kUSD");
    EXPECT_EQ(text(1, screenRow(1), 80),
              std::string(14, ' ') + "COMPONENTS    in units of   kUSD" + std::string(34, ' '));
    EXPECT_EQ(text(15, screenRow(3), 60),
              "Component Name                  Min.        Mode        Max.");
    EXPECT_EQ(text(47, screenRow(3), 4), "Min.");
    EXPECT_EQ(text(59, screenRow(3), 4), "Mode");
    EXPECT_EQ(text(71, screenRow(3), 4), "Max.");
    EXPECT_EQ(text(60, screenRow(21), 19), "Ctrl-G for graphics");
    EXPECT_EQ(text(1, screenRow(20), 9), "         ");
    EXPECT_TRUE(allAttributes(screen(), 1, 3, 80, 23, Normal));
}

// The page's rows overwrite the lines they stand on; the lines between them are left alone.
TEST_F(ComponentPageDisplay, AListedPageOverwritesItsRowLinesOnly) {
    ComponentTable components;
    components[0] = component("Steel", "1", "2.5", "4");
    components[9] = component(std::string(35, 'n').c_str(), "-1.5E-3", "+0.5", "1234567890");
    for (int line = 4; line <= 20; ++line) {
        console.moveCursor(1, line);
        console.write(std::string(80, '*'));
    }
    listComponentPage(console, components, 9);
    for (int k = 0; k < 8; ++k) {
        const int line = 5 + 2 * k;
        const char* const numbers[] = {"  9", " 10", " 11", " 12", " 13", " 14", " 15", " 16"};
        EXPECT_EQ(text(1, screenRow(line), 3), numbers[k]);
        EXPECT_EQ(text(78, screenRow(line), 3), "***") << "beyond the last band";
        EXPECT_EQ(text(1, screenRow(line + 1), 80), std::string(80, '*')) << "between the rows";
    }
    // Slot 10 on the page's second line: the texts as stored, from their columns.
    EXPECT_EQ(text(5, screenRow(7), 36), " " + std::string(35, 'n'));
    EXPECT_EQ(text(43, screenRow(7), 35), " -1.5E-3   \xdb +0.5      \xdb 1234567890");
    EXPECT_EQ(attribute(44, screenRow(7)), Emphasis);
    EXPECT_EQ(text(5, screenRow(5), 36), std::string(36, ' '));  // slot 9 is empty

    listComponentPage(console, components, 1);
    EXPECT_EQ(text(1, screenRow(5), 15), "  1  Steel     ");
    EXPECT_EQ(text(43, screenRow(5), 35), " 1         \xdb 2.5       \xdb 4         ");
    EXPECT_EQ(text(1, screenRow(19), 10), "  8       ");
}

TEST_F(ComponentPageDisplay, TheLastPageEndsAtRow992) {
    ComponentTable components;
    components[991] = component("Last", "0", "0", "0");
    listComponentPage(console, components, LastPageStart);
    EXPECT_EQ(text(1, screenRow(5), 3), "985");
    EXPECT_EQ(text(1, screenRow(19), 10), "992  Last ");
    EXPECT_EQ(componentAt(components, 992), components[991].get());
    EXPECT_EQ(componentAt(components, 0), nullptr);
    EXPECT_EQ(componentAt(components, 993), nullptr);
}

}  // namespace
}  // namespace kavren::test
