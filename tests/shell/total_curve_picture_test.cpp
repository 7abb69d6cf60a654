#include <gtest/gtest.h>

#include <cmath>

#include "shell/plot_fixture.h"
#include "shell/total_curve_picture.h"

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

bool hasText(const GraphicsScreen& screen, const std::string& text) {
    for (const DrawnText& drawn : screen.texts()) {
        if (drawn.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The curve is lit where the model puts it, and each reported fractile is marked at its
// probability, for the worked cases under each degree of dependency.
TEST(TotalCurvePicture, TheCurveAndItsMarksWhereTheModelPutsThem) {
    for (double d : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(d);
        const TotalPicture picture = pictureOf({{0, 5, 10}, {0, 2, 10}, {3, 4, 12}}, d);
        GraphicsScreen screen;
        ASSERT_TRUE(screen.prepare());
        ASSERT_TRUE(screen.open(CgaMode2));
        drawTotalCurve(screen, picture);
        const CurveFrame frame = curveFrameOf(picture);
        for (const CurvePoint& p : picture.curve) {
            const double x = frame.xOf(p.value);
            if (x >= CurveFrame::Left && x <= CurveFrame::Right) {
                EXPECT_TRUE(litNear(screen.framebuffer(), x, frame.yOf(p.probability)))
                    << p.probability;
            }
        }
        for (int i = 0; i < 7; ++i) {
            const double x = frame.xOf(picture.aggregate.fractiles[i].toDouble());
            const double y = frame.yOf(FractileNotExceeding[i]);
            EXPECT_TRUE(litNear(screen.framebuffer(), x + 2, y)) << FractileNames[i];  // the arm
            EXPECT_TRUE(hasText(screen, FractileNames[i]));
        }
        EXPECT_TRUE(hasText(screen, "Road & bridge <north>"));
        EXPECT_TRUE(hasText(screen, "Cost (k\x9c)"));
        EXPECT_TRUE(hasText(screen, "Mean"));
        EXPECT_TRUE(hasText(screen, "100%"));
        // Nothing of the curve strays outside the frame and the marks' arms.
        for (int y = CurveFrame::Top - 4; y <= CurveFrame::Bottom; ++y) {
            EXPECT_EQ(screen.framebuffer().at(CurveFrame::Right + 8, y), 0) << y;
        }
    }
}

// Point values only: the whole curve is one vertical step in the middle.
TEST(TotalCurvePicture, PointValuesGiveAVerticalStep) {
    const TotalPicture picture = pictureOf({{2, 2, 2}, {3, 3, 3}}, 0.5);
    GraphicsScreen screen;
    ASSERT_TRUE(screen.prepare());
    ASSERT_TRUE(screen.open(CgaMode2));
    drawTotalCurve(screen, picture);
    const int middle = (CurveFrame::Left + CurveFrame::Right + 1) / 2;
    for (int y = CurveFrame::Top; y <= CurveFrame::Bottom; ++y) {
        EXPECT_NE(screen.framebuffer().at(middle, y), 0) << y;
    }
}

// Normal fractiles beyond the sums are drawn as computed and clipped to the frame: nothing
// is lit left of the frame's axis in the plot's rows, and the marks outside are left out.
TEST(TotalCurvePicture, FractilesBeyondTheSumsAreClipped) {
    const TotalPicture picture = pictureOf({{0, 0, 100}, {0, 0, 1}}, 0);
    ASSERT_LT(picture.aggregate.fractiles[1].toDouble(), 0);
    GraphicsScreen screen;
    ASSERT_TRUE(screen.prepare());
    ASSERT_TRUE(screen.open(CgaMode2));
    drawTotalCurve(screen, picture);
    const CurveFrame frame = curveFrameOf(picture);
    for (int y = CurveFrame::Top + 1; y < CurveFrame::Bottom; ++y) {
        if (y == std::lround(frame.yOf(0.5))) {
            continue;  // the tick of 50 %
        }
        for (int x = 33; x < CurveFrame::Left; ++x) {
            EXPECT_EQ(screen.framebuffer().at(x, y), 0) << x << "," << y;
        }
    }
    int f95 = 0;
    for (const DrawnText& drawn : screen.texts()) {
        f95 += drawn.text == "F95";
    }
    EXPECT_EQ(f95, 0);
}

TEST(TotalCurvePicture, ClippingTable) {
    // clang-format off
    struct Case { double x1, y1, x2, y2; bool inside; double cx1, cy1, cx2, cy2; };
    const Case cases[] = {
        {50, 50, 60, 60, true, 50, 50, 60, 60},       // wholly inside
        {0, 100, 100, 100, true, 40, 100, 100, 100},  // from the left
        {100, 0, 100, 200, true, 100, 20, 100, 144},  // through top and bottom
        {0, 0, 10, 10, false, 0, 0, 0, 0},            // wholly outside
        {300, 100, 400, 100, true, 300, 100, 311, 100},
    };
    // clang-format on
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(clipToFrame(x1, y1, x2, y2), c.inside) << c.x1 << "," << c.y1;
        if (c.inside) {
            EXPECT_DOUBLE_EQ(x1, c.cx1);
            EXPECT_DOUBLE_EQ(y1, c.cy1);
            EXPECT_DOUBLE_EQ(x2, c.cx2);
            EXPECT_DOUBLE_EQ(y2, c.cy2);
        }
    }
}

}  // namespace
}  // namespace kavren::test
