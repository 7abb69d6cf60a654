#include <gtest/gtest.h>

#include <cmath>

#include "base/code_page_437.h"
#include "editor/word_lines.h"
#include "number/number_text.h"
#include "shell/plot_command.h"
#include "shell/plot_fixture.h"
#include "shell/total_curve_picture.h"
#include "shell/value_ticks.h"

namespace kavren::test {
namespace {

bool litNear(const Framebuffer& fb, double x, double y) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px >= 0 && px < 320 && py >= 0 && py < 200 && fb.at(px, py) != 0) {
                return true;
            }
        }
    }
    return false;
}

int countOf(const GraphicsScreen& screen, const std::string& text) {
    int count = 0;
    for (const DrawnText& drawn : screen.texts()) {
        count += drawn.text == text ? 1 : 0;
    }
    return count;
}

bool hasText(const GraphicsScreen& screen, const std::string& text) {
    for (const DrawnText& drawn : screen.texts()) {
        if (drawn.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

const DrawnText* textOf(const GraphicsScreen& screen, const std::string& text) {
    for (const DrawnText& drawn : screen.texts()) {
        if (drawn.text == text) {
            return &drawn;
        }
    }
    return nullptr;
}

TextBox boxOf(const DrawnText& drawn) {
    return textBox(drawn.x, drawn.y, static_cast<int>(drawn.text.size()), drawn.justify);
}

std::string trimmedReportText(Real value) {
    std::string text = formatNumber(value, 7);
    return text.substr(text.find_first_not_of(' '));
}

GraphicsScreen drawn(const TotalPicture& picture) {
    GraphicsScreen screen;
    EXPECT_TRUE(screen.prepare());
    EXPECT_TRUE(screen.open(CgaMode2));
    drawTotalCurve(screen, picture);
    return screen;
}

// No two texts of the picture overlap, and each lies on the screen, for every kind of total.
TEST(TotalCurvePicture, NoTwoTextsOverlap) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.what);
        const GraphicsScreen screen = drawn(pictureOf(c.components, c.dependency));
        const std::vector<DrawnText>& texts = screen.texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TextBox a = boxOf(texts[i]);
            EXPECT_GE(a.left, 0) << texts[i].text;
            EXPECT_GE(a.top, 0) << texts[i].text;
            EXPECT_LE(a.left + a.width, 320) << "'" << texts[i].text << "'";
            EXPECT_LE(a.top + a.height, 200) << texts[i].text;
            for (std::size_t j = 0; j < i; ++j) {
                const TextBox b = boxOf(texts[j]);
                const bool overlap = a.left < b.left + b.width && b.left < a.left + a.width &&
                                     a.top < b.top + b.height && b.top < a.top + a.height;
                EXPECT_FALSE(overlap) << "'" << texts[i].text << "' and '" << texts[j].text << "'";
            }
        }
    }
}

// The curve is lit where the model puts it, and each reported fractile is marked at its
// probability, for the worked cases under each degree of dependency.
TEST(TotalCurvePicture, TheCurveAndItsMarksWhereTheModelPutsThem) {
    for (double d : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(d);
        const TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, d);
        const GraphicsScreen screen = drawn(picture);
        const CurveFrame frame = screenFrameOf(picture);
        ASSERT_EQ(picture.exactCurve.size(), picture.curve.size());
        for (const std::vector<CurvePoint>* curve : {&picture.exactCurve, &picture.curve}) {
            for (const CurvePoint& p : *curve) {
                const double x = frame.xOf(p.value);
                if (x >= ScreenFrameLeft && x <= ScreenFrameRight) {
                    EXPECT_TRUE(litNear(screen.framebuffer(), x, frame.yOf(p.probability)))
                        << p.probability;
                }
            }
        }
        // The marks on the exact curve, at the exact total's fractiles.
        for (int i = 0; i < 7; ++i) {
            const double x = frame.xOf(picture.exactFractiles[i].toDouble());
            const double y = frame.yOf(FractileNotExceeding[i]);
            EXPECT_TRUE(litNear(screen.framebuffer(), x + 2, y)) << FractileNames[i];  // the arm
            EXPECT_TRUE(litNear(screen.framebuffer(), x, y - 2)) << FractileNames[i];
            EXPECT_EQ(countOf(screen, FractileNames[i]), 1) << FractileNames[i];
        }
        EXPECT_TRUE(hasText(screen, "Road & bridge <north>"));
        EXPECT_TRUE(hasText(screen, "Cost (k\x9c)"));
        EXPECT_EQ(countOf(screen, "Mean"), 1);
        // Nothing of the curve strays outside the frame and the marks' arms.
        for (int y = ScreenFrameTop - 4; y <= ScreenFrameBottom; ++y) {
            EXPECT_EQ(screen.framebuffer().at(ScreenFrameRight + 8, y), 0) << y;
        }
    }
}

// Where the two curves part (three components with their modes at the minimum, d = 0), the
// exact one is a solid line and the approximation dots with gaps between them.
TEST(TotalCurvePicture, TheExactCurveIsSolidAndTheApproximationDotted) {
    const TotalPicture picture = pictureOf({{0, 0, 10}, {0, 0, 10}, {0, 0, 10}}, 0);
    const GraphicsScreen screen = drawn(picture);
    const CurveFrame frame = screenFrameOf(picture);
    // Along each curve, every half pixel: the share of the points whose own pixel is lit,
    // and of those with a lit pixel beside them.
    const auto litShares = [&](const std::vector<CurvePoint>& curve) {
        int onIt = 0, beside = 0, all = 0;
        for (std::size_t i = 1; i < curve.size(); ++i) {
            const PicturePoint a = frame.at(curve[i - 1].value, curve[i - 1].probability);
            const PicturePoint b = frame.at(curve[i].value, curve[i].probability);
            const int steps = static_cast<int>(std::ceil(2 * std::hypot(b.x - a.x, b.y - a.y)));
            for (int k = 0; k < steps; ++k) {
                const double x = a.x + (b.x - a.x) * k / steps, y = a.y + (b.y - a.y) * k / steps;
                // Inside the frame, clear of its edges.
                if (!(x > ScreenFrameLeft + 2 && x < ScreenFrameRight - 2 &&
                      y > ScreenFrameTop + 2 && y < ScreenFrameBottom - 2)) {
                    continue;
                }
                ++all;
                onIt += screen.framebuffer().at(static_cast<int>(std::lround(x)),
                                                static_cast<int>(std::lround(y))) != 0;
                beside += litNear(screen.framebuffer(), x, y);
            }
        }
        return std::pair{static_cast<double>(onIt) / all, static_cast<double>(beside) / all};
    };
    const auto [exactOn, exactBeside] = litShares(picture.exactCurve);
    const auto [normalOn, normalBeside] = litShares(picture.curve);
    EXPECT_GT(exactOn, 0.85);
    EXPECT_EQ(exactBeside, 1);
    EXPECT_LT(normalOn, 0.6);
    EXPECT_GT(normalBeside, 0.9);
}

// The axes have their titles, the probabilities 0 to 100 % their names and ticks, the grid
// its dots, the value axis round values at their places; the caption gives the degree of
// dependency used and the S.D., and the legend the values with the report's digits.
TEST(TotalCurvePicture, AxesCaptionAndLegend) {
    const TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 0.5);
    const GraphicsScreen screen = drawn(picture);
    const CurveFrame frame = screenFrameOf(picture);
    EXPECT_EQ(countOf(screen, "Probability of not exceeding"), 1);
    EXPECT_EQ(countOf(screen, "Total (k\x9c)"), 1);
    for (const char* label : {"  0%", " 10%", " 25%", " 50%", " 75%", " 90%", "100%"}) {
        EXPECT_EQ(countOf(screen, label), 1) << label;
    }
    for (const double p : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        const int y = static_cast<int>(std::lround(frame.yOf(p)));
        int dots = 0;
        for (int x = ScreenFrameLeft + 1; x < ScreenFrameRight; ++x) {
            dots += screen.framebuffer().at(x, y) != 0 ? 1 : 0;
        }
        EXPECT_GE(dots, 25) << p;                                            // a dot every 8 pixels
        EXPECT_NE(screen.framebuffer().at(ScreenFrameLeft - 2, y), 0) << p;  // its tick
    }
    // Sums 3 and 32: the ticks 5, 10, ... 30, each under its value.
    for (const int value : {5, 10, 15, 20, 25, 30}) {
        const DrawnText* tick = textOf(screen, std::to_string(value));
        ASSERT_NE(tick, nullptr) << value;
        EXPECT_EQ(tick->x, std::lround(frame.xOf(value)));
        EXPECT_GT(tick->y, ScreenFrameBottom);
        EXPECT_NE(screen.framebuffer().at(tick->x, ScreenFrameBottom + 2), 0) << value;
    }
    EXPECT_EQ(countOf(screen,
                      "d = 0.500, S.D. " + trimmedReportText(picture.aggregate.standardDeviation)),
              1);
    // The legend gives the exact total's values, which the marks show.
    for (int i = 0; i < 7; ++i) {
        std::string name = FractileNames[i];
        name.resize(5, ' ');
        EXPECT_EQ(countOf(screen, name + trimmedReportText(picture.exactFractiles[i])), 1)
            << FractileNames[i];
    }
    EXPECT_EQ(countOf(screen, "Mean " + trimmedReportText(picture.aggregate.mean)), 1);
    EXPECT_EQ(countOf(screen, ScreenCurveKey), 1);
    EXPECT_EQ(countOf(screen, differenceCaption(picture, false)), 1);
}

// The line on the largest difference: its value, in per cent of the total's S.D., and where.
TEST(TotalCurvePicture, TheLargestDifferenceInOneLine) {
    TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}}, 0);
    picture.units = "kEUR";
    picture.aggregate.standardDeviation = Real::fromDouble(550);
    // clang-format off
    struct Case { double difference, probability; const char* shortText; const char* inWords; };
    const Case cases[] = {
        {-21.952, 0.9, "Max gap -21.952 (-4.0% S.D.) at 90%",
         "Largest difference, approximation minus exact: -21.952 kEUR (-3.99 % of the S.D.) at 90 %"},
        {80.5, 0.015, "Max gap 80.5000 (15% S.D.) at 1.5%",
         "Largest difference, approximation minus exact: 80.5000 kEUR (14.6 % of the S.D.) at 1.5 %"},
        {-600, 0.99, "Max gap -600.00 (-109% S.D.) at 99%",
         "Largest difference, approximation minus exact: -600.00 kEUR (-109 % of the S.D.) at 99 %"},
        {0, 0, "The two curves are one", "The approximation and the exact total are one curve"},
    };
    // clang-format on
    for (const Case& c : cases) {
        picture.difference = {c.difference, c.probability};
        EXPECT_EQ(differenceCaption(picture, false), c.shortText);
        EXPECT_EQ(differenceCaption(picture, true), c.inWords);
        EXPECT_LE(differenceCaption(picture, false).size(), 40u);
    }
    picture.aggregate.standardDeviation = Real();
    picture.difference = {1.5, 0.5};
    EXPECT_EQ(differenceCaption(picture, false), "Max gap 1.50000 at 50%");
}

// Where exactly one component is uncertain, the computation uses a degree of 1: the caption
// says so beside the file's.
TEST(TotalCurvePicture, TheCaptionSaysTheDegreeUsed) {
    TotalPicture picture = pictureOf({{0, 5, 10}, {3, 3, 3}}, 1);
    picture.fileDependency = Real::fromDouble(0.25);
    EXPECT_EQ(
        dependencyCaption(picture, false),
        "d = 1.000 (file 0.250), S.D. " + trimmedReportText(picture.aggregate.standardDeviation));
    EXPECT_EQ(dependencyCaption(picture, true),
              "Degree of dependency 1.000 (the file gives 0.250; one component is uncertain), "
              "S.D. " +
                  trimmedReportText(picture.aggregate.standardDeviation));
    const GraphicsScreen screen = drawn(picture);
    EXPECT_TRUE(hasText(screen, "d = 1.000 (file 0.250)"));

    const TotalPicture beyond = pictureOf({{0, 5, 10}, {0, 1, 30}}, -0.5);
    const std::string sd = trimmedReportText(beyond.aggregate.standardDeviation);
    EXPECT_EQ(dependencyCaption(beyond, false), "d = -0.500 (beyond 0-1), S.D. " + sd);
    EXPECT_EQ(dependencyCaption(beyond, true),
              "Degree of dependency -0.500 (beyond 0 to 1: the blend extrapolates), S.D. " + sd);
}

// Where no picture can be shown, the fractiles in words, in the locale's characters, with
// what would draw the curve.
TEST(TotalCurvePicture, TheFractilesInWordsWhereNoPictureCanBeShown) {
    const TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, 0.5);
    const auto line = [&](const char* name, Real value) {
        std::string text = formatNumber(value, 7);
        text.insert(0, 8 - text.size(), ' ');
        return std::string("  ") + name + text + "\n";
    };
    std::string values;
    for (int i = 0; i < 7; ++i) {
        std::string name = FractileNames[i];
        name.resize(6, ' ');
        values += line(name.c_str(), picture.exactFractiles[i]);
    }
    values += line("Mean  ", picture.aggregate.mean) +
              line("S.D.  ", picture.aggregate.standardDeviation);
    // The largest difference in words, broken between words within 79 columns.
    const std::string words = differenceCaption(picture, true) + ".";
    ASSERT_NE(words.find(" k\x9c ("), std::string::npos) << "the units named";
    const auto difference = [&words](const LocaleCharset& charset) {
        std::string lines;
        for (const std::string& part : wordLines(words, 79)) {
            EXPECT_LE(part.size(), 79u);
            lines += localeTextOf(part, charset) + "\n";
        }
        return lines;
    };
    EXPECT_EQ(
        plotWithoutPicture(picture, LocaleCharset::ascii()),
        "The curve of Cost (kL) could not be drawn here; the exact total:\n" + values +
            difference(LocaleCharset::ascii()) +
            "A UTF-8 locale (or a kitty or sixel terminal) draws the curve; so does --svg.\n");
    EXPECT_EQ(plotWithoutPicture(picture, LocaleCharset::utf8()),
              "The curve of Cost (k\u00a3) could not be drawn here; the exact total:\n" + values +
                  difference(LocaleCharset::utf8()) +
                  "The graphics screen could not be opened; --svg OUT.svg draws the curve.\n");
}

// Point values only: the curve is one step, up in the middle, with one name for all the
// fractiles beside it and its value under the axis.
TEST(TotalCurvePicture, PointValuesGiveOneLabelledStep) {
    const TotalPicture picture = pictureOf({{2, 2, 2}, {3, 3, 3}}, 0.5);
    const GraphicsScreen screen = drawn(picture);
    const int middle = (ScreenFrameLeft + ScreenFrameRight + 1) / 2;
    for (int y = ScreenFrameTop; y <= ScreenFrameBottom; ++y) {
        EXPECT_NE(screen.framebuffer().at(middle, y), 0) << y;
    }
    for (int x = middle; x <= ScreenFrameRight; ++x) {
        EXPECT_NE(screen.framebuffer().at(x, ScreenFrameTop), 0) << x;  // along the top
    }
    const DrawnText* label = textOf(screen, PointValueLabel);
    ASSERT_NE(label, nullptr);
    const TextBox box = boxOf(*label);
    EXPECT_LE(std::abs(box.top + box.height / 2 - (ScreenFrameTop + ScreenFrameBottom) / 2), 12);
    EXPECT_TRUE(box.left > middle || box.left + box.width < middle);
    for (const char* name : FractileNames) {
        EXPECT_EQ(countOf(screen, name), 0) << name;
    }
    const DrawnText* value = textOf(screen, "5.00000");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->x, middle);
}

// Normal fractiles beyond the sums are drawn as computed and clipped to the frame; their
// marks are arrows at the edge, pointing out, with their names inside beside them.
TEST(TotalCurvePicture, FractilesBeyondTheSumsAreArrowsAtTheEdge) {
    // The exact total's fractiles lie within the sums; marks beyond them come from a blend
    // that extrapolates. Here the report's normal fractiles stand in for such marks, on one
    // curve.
    TotalPicture picture = pictureOf({{0, 0, 100}, {0, 0, 1}}, 0);
    picture.exactFractiles = picture.aggregate.fractiles;
    picture.exactCurve = picture.curve;
    ASSERT_LT(picture.exactFractiles[1].toDouble(), 0);
    const GraphicsScreen screen = drawn(picture);
    const CurveFrame frame = screenFrameOf(picture);
    const int y = static_cast<int>(std::lround(frame.yOf(0.05)));
    // Nothing is lit left of the axis in the plot's rows but the ticks of the probabilities.
    for (int row = ScreenFrameTop + 1; row < ScreenFrameBottom; ++row) {
        bool tick = false;
        for (const double p : AxisProbabilities) {
            tick = tick || row == std::lround(frame.yOf(p));
        }
        for (int x = 33; x < ScreenFrameLeft && !tick; ++x) {
            EXPECT_EQ(screen.framebuffer().at(x, row), 0) << x << "," << row;
        }
    }
    // The arrow: its shaft along the row of 5 %, its barbs above and below, its tip at the axis.
    for (int x = ScreenFrameLeft + 1; x <= ScreenFrameLeft + 8; ++x) {
        EXPECT_NE(screen.framebuffer().at(x, y), 0) << x;
    }
    EXPECT_TRUE(litNear(screen.framebuffer(), ScreenFrameLeft + 5, y - 3));
    EXPECT_TRUE(litNear(screen.framebuffer(), ScreenFrameLeft + 5, y + 3));
    const DrawnText* name = textOf(screen, "F95");
    ASSERT_NE(name, nullptr);
    const TextBox box = boxOf(*name);
    EXPECT_GT(box.left, ScreenFrameLeft + 8);
    EXPECT_LE(box.left, ScreenFrameLeft + 16);
    EXPECT_LE(box.top, y);
    EXPECT_GE(box.top + box.height, y);
}

}  // namespace
}  // namespace kavren::test
