#include <optional>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "graphics/graphics_text.h"

namespace kavren::test {
namespace {

// The x of the set pixels of row y, from `from` to `to`.
std::vector<int> setInRow(const Framebuffer& fb, int y, int from = 0, int to = 319) {
    std::vector<int> xs;
    for (int x = from; x <= to; ++x) {
        if (fb.at(x, y) != 0) {
            xs.push_back(x);
        }
    }
    return xs;
}

// Whether every set pixel of rows top to bottom lies in one of the boxes, and every box
// holds at least one.
bool pixelsOnlyIn(const Framebuffer& fb, int top, int bottom, const std::vector<TextBox>& boxes) {
    std::vector<bool> used(boxes.size(), false);
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if (fb.at(x, y) == 0) {
                continue;
            }
            bool inside = false;
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                const TextBox& box = boxes[b];
                if (x >= box.left && x < box.left + box.width && y >= box.top &&
                    y < box.top + box.height) {
                    inside = used[b] = true;
                }
            }
            if (!inside) {
                return false;
            }
        }
    }
    for (bool u : used) {
        if (!u) {
            return false;
        }
    }
    return true;
}

constexpr TextJustify CentreTop{HorizontalJustify::Centre, VerticalJustify::Top};
constexpr TextJustify LeftTop{HorizontalJustify::Left, VerticalJustify::Top};
constexpr TextJustify LeftBottom{HorizontalJustify::Left, VerticalJustify::Bottom};

// What was drawn as text: the text, its point and its justification.
struct Text {
    std::string text;
    int x, y;
    TextJustify justify;
    friend bool operator==(const Text&, const Text&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Text& t) {
        return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
    }
};

class Graph : public ComponentEditing {
  protected:
    // The component in slot 1, its graph asked for from the name field; the run stops
    // while the picture is shown.
    void showGraphOf(const FileComponent& component) {
        openWith({component});
        graph();
        EXPECT_EQ(run(), std::nullopt);
        ASSERT_TRUE(device.graphicsShown());
        ASSERT_TRUE(device.lastFramebuffer().has_value());
    }
    const Framebuffer& picture() const { return *device.lastFramebuffer(); }
    std::vector<Text> texts() const {
        std::vector<Text> result;
        for (const DrawnText& t : device.lastTexts()) {
            result.push_back(Text{t.text, t.x, t.y, t.justify});
        }
        return result;
    }
};

struct ApexCase {
    FileComponent component;
    int apex;
    const char* labels[3];
};

const ApexCase ApexCases[] = {
    {{"Half way", "0", "5", "10"}, 160, {"0.00000", "5.00000", "10.0000"}},
    {{"Left side upright", "0", "0", "10"}, 45, {"0.00000", "0.00000", "10.0000"}},
    {{"Right side upright", "0", "10", "10"}, 275, {"0.00000", "10.0000", "10.0000"}},
    {{"A third", "0", "1", "3"}, 122, {"0.00000", "1.00000", "3.00000"}},               // 121.67
    {{"Exactly half a pixel", "0", "1", "4"}, 103, {"0.00000", "1.00000", "4.00000"}},  // 102.5
};

TEST_F(Graph, TheApexStandsWhereTheModeLiesBetweenMinAndMax) {
    for (const ApexCase& c : ApexCases) {
        SCOPED_TRACE(c.component.name);
        device.screensAtRead.clear();
        showGraphOf(c.component);
        const Framebuffer& fb = picture();
        EXPECT_EQ(setInRow(fb, 20), std::vector<int>{c.apex}) << "the apex";
        EXPECT_EQ(setInRow(fb, 19, 0, 319).size(), 0u) << "nothing above the apex";
        EXPECT_EQ(setInRow(fb, 150).size(), 320u) << "the axis";
        // The sides come down to the axis at 45 and 275.
        const std::vector<int> aboveAxis = setInRow(fb, 149);
        ASSERT_FALSE(aboveAxis.empty());
        EXPECT_GE(aboveAxis.front(), 45);
        EXPECT_LE(aboveAxis.front(), 46);
        EXPECT_GE(aboveAxis.back(), 274);
        EXPECT_LE(aboveAxis.back(), 275);
        // Labels under their points, the caption at the top left, the prompt at the bottom.
        const std::vector<Text> expected = {
            {c.labels[0], 45, 160, CentreTop},
            {c.labels[1], c.apex, 175, CentreTop},
            {c.labels[2], 275, 160, CentreTop},
            {"1: " + c.component.name, 0, 0, LeftTop},
            {"Any key to continue ...", 60, 199, LeftBottom},
        };
        EXPECT_EQ(texts(), expected);
        EXPECT_TRUE(pixelsOnlyIn(fb, 151, 191,
                                 {textBox(45, 160, 7, CentreTop), textBox(275, 160, 7, CentreTop),
                                  textBox(c.apex, 175, 7, CentreTop)}));
        EXPECT_TRUE(pixelsOnlyIn(
            fb, 0, 7, {textBox(0, 0, static_cast<int>(expected[3].text.size()), LeftTop)}));
        EXPECT_TRUE(pixelsOnlyIn(fb, 192, 199, {textBox(60, 199, 23, LeftBottom)}));
        EXPECT_EQ(textBox(60, 199, 23, LeftBottom), (TextBox{60, 192, 184, 8}));
    }
}

// The line from the apex down to the axis repeats dashes of 5 pixels and gaps of 3.
TEST_F(Graph, TheApexLineIsDashed) {
    for (const ApexCase& c : ApexCases) {
        if (c.apex == 45 || c.apex == 275) {
            continue;  // there a solid side stands on the same pixels
        }
        SCOPED_TRACE(c.component.name);
        showGraphOf(c.component);
        std::string column, expected;
        for (int y = 20; y <= 149; ++y) {
            column += picture().at(c.apex, y) != 0 ? '#' : '.';
            expected += (y - 20) % 8 < 5 ? '#' : '.';
        }
        EXPECT_EQ(column, expected);
    }
}

TEST_F(Graph, EqualMinAndMaxGiveOneUprightLineAtTheCentre) {
    const FileComponent cases[] = {{"New", "0", "0", "0"}, {"Texts differ", "1", "1", "1.0"}};
    for (const FileComponent& c : cases) {
        SCOPED_TRACE(c.name);
        showGraphOf(c);
        const Framebuffer& fb = picture();
        for (int y = 20; y <= 149; ++y) {
            ASSERT_EQ(setInRow(fb, y), std::vector<int>{160}) << "row " << y;
        }
        EXPECT_EQ(setInRow(fb, 150).size(), 320u);
        const std::string label = c.minimum == "0" ? "0.00000" : "1.00000";
        const std::vector<Text> expected = {
            {label, 160, 160, CentreTop},
            {label, 160, 175, CentreTop},
            {label, 160, 160, CentreTop},
            {"1: " + c.name, 0, 0, LeftTop},
            {"Any key to continue ...", 60, 199, LeftBottom},
        };
        EXPECT_EQ(texts(), expected);
        EXPECT_TRUE(pixelsOnlyIn(
            fb, 151, 191, {textBox(160, 160, 7, CentreTop), textBox(160, 175, 7, CentreTop)}));
    }
}

TEST_F(Graph, TheCaptionOfRow992WithAFullNameIsTheScreensWidth) {
    openNew("new.dat");
    pressScan(ScanCode::PageDown);
    walkTo(992);
    const std::string name = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    device.type(name);  // full: on to Min.
    graph();
    EXPECT_EQ(run(), std::nullopt);
    ASSERT_TRUE(device.graphicsShown());
    const std::string caption = "992: " + name;
    ASSERT_EQ(caption.size(), 40u);
    EXPECT_EQ(texts()[3], (Text{caption, 0, 0, LeftTop}));
    EXPECT_EQ(textBox(0, 0, 40, LeftTop), (TextBox{0, 0, 320, 8}));
    const Framebuffer& fb = picture();
    bool first = false, last = false;
    for (int y = 0; y < 8; ++y) {
        first = first || !setInRow(fb, y, 0, 7).empty();
        last = last || !setInRow(fb, y, 312, 319).empty();
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
}

// Rows from a file that were never visited: values out of order, beyond what the program's
// reals can work with, or not numbers at all. The picture is drawn, clipped, and the program
// goes on.
TEST_F(Graph, RowsFromAFileAreDrawnWithoutACheckAndWithoutAFault) {
    struct Case {
        FileComponent component;
        std::vector<int> apexRow;  // the set pixels of row 20
        const char* modeLabel;
        int modeLabelX;
    };
    const Case cases[] = {
        {{"Out of order", "10", "0", "5"}, {}, "0.00000", 505},
        {{"Mode below min", "0", "-1", "4"}, {}, "-1.0000", -13},  // -12.5, away from zero
        {{"Overflowing", "abc", "1.7e38", "-1.7e38"}, {}, " 1.7E+38", -185},
        {{"Tiny span", "0", "1e30", "1e-30"}, {}, " 1.0E+30", 1 << 30},
        {{"Huge the other way", "0", "-1.7e38", "1e-38"}, {}, "-1.7E+38", -(1 << 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component.name);
        std::filesystem::remove("DEMO.DAT");
        std::optional<Framebuffer> shownPicture;
        std::vector<DrawnText> shownTexts;
        device.beforeRead = [&] {
            if (device.graphicsShown()) {
                shownPicture = device.lastFramebuffer();
                shownTexts = device.lastTexts();
            }
        };
        openWith({c.component});
        graph();
        press('k');  // any key
        escape();
        device.type("q");
        EXPECT_EQ(run(), 0);
        device.beforeRead = nullptr;
        ASSERT_TRUE(shownPicture.has_value());
        EXPECT_EQ(setInRow(*shownPicture, 20), c.apexRow);
        EXPECT_EQ(setInRow(*shownPicture, 150).size(), 320u);
        ASSERT_EQ(shownTexts.size(), 5u);
        EXPECT_EQ(shownTexts[1].text, c.modeLabel);
        EXPECT_EQ(shownTexts[1].x, c.modeLabelX);
        EXPECT_EQ(contentOf("DEMO.DAT"), dataFileWith({c.component}));
    }
}

// After the picture the editing screen is rebuilt as it stood: frame, heading, the page, the
// hint. The arrow that ended the picture is taken whole: its second code is not typed.
TEST_F(Graph, AfterAKeyTheScreenIsAsItWasBeforeCtrlG) {
    std::string notice;  // the text screen behind the picture
    device.beforeRead = [&] {
        if (device.graphicsShown()) {
            notice = textAt(console.screen(), 5, 12, 62);
        }
    };
    openWith({{"Alpha", "0", "1", "2"}, {"Beta", "1", "2", "3"}});
    down();
    enter();
    device.type("1.5");
    const std::size_t beforeGraph = mark();
    graph();
    up();  // its second code is the letter H
    const std::size_t after = mark();
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    const Screen& before = shownAt(beforeGraph);
    const Screen& rebuilt = shownAt(after);
    EXPECT_EQ(screenText(rebuilt, 1, 24), screenText(before, 1, 24));
    EXPECT_EQ(attributePicture(rebuilt, 1, 24), attributePicture(before, 1, 24));
    EXPECT_EQ(cursorOf(rebuilt), fieldPlace(MinColumn, 1));
    EXPECT_EQ(rowText(rebuilt, 23), HintRow);
    // While the picture was shown, the text screen held the notice.
    EXPECT_EQ(notice, GraphicsNotInstalledText);
    EXPECT_EQ(device.beeps(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFileWith({{"Alpha", "0", "1", "2"}, {"Beta", "1.5", "2", "3"}}));
}

TEST_F(Graph, WithoutGraphicsTheNoticeStaysForOneKeyAndTheScreenIsRebuilt) {
    device.refuseGraphics();
    openWith({{"Alpha", "0", "1", "2"}});
    const std::size_t beforeGraph = mark();
    graph();
    const std::size_t notice = mark();
    pressScan(ScanCode::Down);
    const std::size_t after = mark();
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_FALSE(device.lastFramebuffer().has_value());
    const Screen& n = shownAt(notice);
    EXPECT_EQ(screenText(n, 3, 23), std::string(9, '\n') + "    " +
                                        std::string(GraphicsNotInstalledText) +
                                        std::string(11, '\n'));
    EXPECT_EQ(screenText(n, 1, 2), screenText(shownAt(beforeGraph), 1, 2));
    EXPECT_EQ(screenText(n, 24, 24), screenText(shownAt(beforeGraph), 24, 24));
    EXPECT_EQ(screenText(shownAt(after), 1, 24), screenText(shownAt(beforeGraph), 1, 24));
    EXPECT_EQ(attributePicture(shownAt(after), 1, 24),
              attributePicture(shownAt(beforeGraph), 1, 24));
    EXPECT_EQ(cursor(), fieldPlace(NameColumn, 0));  // the name field again, not row 2
}

}  // namespace
}  // namespace kavren::test
