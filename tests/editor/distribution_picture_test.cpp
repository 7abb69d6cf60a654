#include <gtest/gtest.h>

#include <string>

#include "editor/distribution_graph.h"

namespace kavren::test {

void PrintTo(const DistributionPicture& p, std::ostream* out) {
    *out << "x " << p.minimumX << ", " << p.modeX << ", " << p.maximumX << " labels \""
         << p.minimumLabel << "\", \"" << p.modeLabel << "\", \"" << p.maximumLabel << "\"";
}

namespace {

struct PictureCase {
    const char* minimum;
    const char* mode;
    const char* maximum;
    DistributionPicture expected;
};

constexpr int Far = 1 << 30;

const PictureCase PictureCases[] = {
    {"0", "5", "10", {45, 160, 275, "0.00000", "5.00000", "10.0000"}},
    {"0", "0", "10", {45, 45, 275, "0.00000", "0.00000", "10.0000"}},
    {"0", "10", "10", {45, 275, 275, "0.00000", "10.0000", "10.0000"}},
    {"0", "1", "3", {45, 122, 275, "0.00000", "1.00000", "3.00000"}},           // 121.67
    {"0", "1", "4", {45, 103, 275, "0.00000", "1.00000", "4.00000"}},           // 102.5, up
    {"0", "-1", "4", {45, -13, 275, "0.00000", "-1.0000", "4.00000"}},          // -12.5, down
    {"-3.25", "0.5", "12.5", {45, 100, 275, "-3.2500", "0.50000", "12.5000"}},  // 99.76
    // The minimum's value equal to the maximum's: all at the centre, labelled by the minimum.
    {"0", "0", "0", {160, 160, 160, "0.00000", "0.00000", "0.00000"}},
    {"1", "1", "1.0", {160, 160, 160, "1.00000", "1.00000", "1.00000"}},
    {"2", "7", "2E0", {160, 160, 160, "2.00000", "2.00000", "2.00000"}},
    // Large values take the exponent form.
    {"1e6", "1.25e6", "1e7", {45, 51, 275, " 1.0E+06", " 1.3E+06", " 1.0E+07"}},  // 51.39
    {"-1e18", "0", "1e18", {45, 160, 275, "-1.0E+18", "0.00000", " 1.0E+18"}},
    // Out of order, or beyond the reals' range, or not numbers: off the scale, never a fault.
    {"10", "0", "5", {45, 505, 275, "10.0000", "0.00000", "5.00000"}},
    {"abc", "1.7e38", "-1.7e38", {45, -185, 275, "0.00000", " 1.7E+38", "-1.7E+38"}},
    // 230 x 1.1e38 is beyond the reals: the apex at 213.67, rounded.
    {"0", "1.1e38", "1.5e38", {45, 214, 275, "0.00000", " 1.1E+38", " 1.5E+38"}},
    {"0", "1e30", "1e-30", {45, Far, 275, "0.00000", " 1.0E+30", " 1.0E-30"}},
    {"0", "-1.7e38", "1e-38", {45, -Far, 275, "0.00000", "-1.7E+38", " 1.0E-38"}},
    {"", "1", "x", {160, 160, 160, "0.00000", "0.00000", "0.00000"}},
};

TEST(DistributionPicture, PointsAndLabels) {
    for (const PictureCase& c : PictureCases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.mode << " " << c.maximum);
        EXPECT_EQ(distributionPicture(c.minimum, c.mode, c.maximum), c.expected);
    }
}

TEST(DistributionPicture, TheCaption) {
    EXPECT_EQ(graphCaption(1, "Steel"), "1: Steel");
    EXPECT_EQ(graphCaption(992, std::string(35, 'n')), "992: " + std::string(35, 'n'));
    EXPECT_EQ(graphCaption(10, ""), "10: ");
}

// Every picture stays on the screen's pixels, whatever its points.
TEST(DistributionPicture, DrawingClips) {
    GraphicsScreen screen;
    ASSERT_TRUE(screen.prepare());
    for (const PictureCase& c : PictureCases) {
        ASSERT_TRUE(screen.open(CgaMode2));
        drawDistributionGraph(screen, c.expected, "1: x");
        EXPECT_EQ(screen.texts().size(), 5u);
        EXPECT_NE(screen.framebuffer().at(0, 150), 0);
        EXPECT_NE(screen.framebuffer().at(319, 150), 0);
        screen.close();
    }
}

}  // namespace
}  // namespace kavren::test
