// Stretching the framebuffer to the terminal's pixels: enlarging repeats pixels, shrinking
// keeps every line, a pixel takes the highest colour it stands for.
#include <gtest/gtest.h>

#include "graphics/scaled_picture.h"

namespace kavren::test {
namespace {

Framebuffer sample() {
    Framebuffer framebuffer;
    framebuffer.set(0, 0, 1);
    framebuffer.set(319, 199, 2);
    framebuffer.set(101, 51, 3);
    for (int x = 0; x < Framebuffer::Width; ++x) {
        framebuffer.set(x, 151, 1);  // a line one pixel thin, on an odd row
    }
    return framebuffer;
}

TEST(ScaledPicture, SameSizeIsThePixelsThemselves) {
    const Framebuffer framebuffer = sample();
    const IndexedImage image = scaledPicture(framebuffer, 320, 200);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(image.at(x, y), framebuffer.at(x, y)) << x << ", " << y;
        }
    }
}

TEST(ScaledPicture, EnlargingRepeatsEachPixel) {
    const Framebuffer framebuffer = sample();
    const IndexedImage image = scaledPicture(framebuffer, 960, 400);  // 3 x 2 each
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 960; ++x) {
            ASSERT_EQ(image.at(x, y), framebuffer.at(x / 3, y / 2)) << x << ", " << y;
        }
    }
}

TEST(ScaledPicture, UnevenScaleGivesEverySourcePixelAtLeastOnePixel) {
    const IndexedImage image = scaledPicture(sample(), 480, 318);  // 1.5 x 1.59
    EXPECT_EQ(image.at(0, 0), 1);
    EXPECT_EQ(image.at(479, 317), 2);
    // Source row 151 covers target rows from ceil(151 * 318 / 200) on.
    int rowsWithTheLine = 0;
    for (int y = 0; y < 318; ++y) {
        rowsWithTheLine += image.at(240, y) == 1 ? 1 : 0;
    }
    EXPECT_GE(rowsWithTheLine, 1);
    EXPECT_LE(rowsWithTheLine, 2);
}

TEST(ScaledPicture, ShrinkingKeepsThinLinesAndTheHighestColour) {
    const IndexedImage image = scaledPicture(sample(), 160, 100);
    for (int x = 0; x < 160; ++x) {
        ASSERT_EQ(image.at(x, 75), 1) << "the odd-row line survives at " << x;
    }
    EXPECT_EQ(image.at(50, 25), 3) << "pixel (101, 51) in block (100-101, 50-51)";
    EXPECT_EQ(image.at(159, 99), 2);
    const IndexedImage tiny = scaledPicture(sample(), 1, 1);
    EXPECT_EQ(tiny.at(0, 0), 3);
    const IndexedImage none = scaledPicture(sample(), 0, -5);
    EXPECT_EQ(none.width, 1) << "sizes below 1 count as 1";
    EXPECT_EQ(none.height, 1);
}

}  // namespace
}  // namespace kavren::test
