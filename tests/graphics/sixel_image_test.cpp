// The sixel form of the graphics screen, read back by a decoder written from the sixel
// format, must be the scaled framebuffer pixel for pixel, in the CGA mode 2 colours.
#include <gtest/gtest.h>

#include "graphics/cga_palette.h"
#include "graphics/graphics_screen.h"
#include "graphics/prepare_graphics.h"
#include "graphics/scaled_picture.h"
#include "graphics/sixel_image.h"
#include "sixel_decoder.h"
#include "support/triangle_picture.h"

namespace kavren::test {
namespace {

Framebuffer trianglePicture() {
    GraphicsScreen screen;
    EXPECT_TRUE(prepareGraphics(screen));
    EXPECT_TRUE(screen.open(CgaMode2));
    test::drawTrianglePicture(screen);
    return screen.framebuffer();
}

// Every colour in stripes, checks and single pixels, so that bands hold several colours,
// runs of every length and colours that stop before the band's end.
Framebuffer allColours() {
    Framebuffer framebuffer;
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            const int colour = (x / 7 + y / 5) % 4;
            if ((x * 31 + y * 17) % 11 < 6) {
                framebuffer.set(x, y, static_cast<PixelColour>(colour));
            }
        }
    }
    framebuffer.set(319, 199, 2);
    framebuffer.set(0, 0, 1);
    return framebuffer;
}

struct SixelCase {
    const char* name;
    Framebuffer (*picture)();
    int width;
    int height;
};

const SixelCase SixelCases[] = {
    {"triangle unscaled", trianglePicture, 320, 200},
    {"triangle on 6x13 cells, 25 rows", trianglePicture, 480, 318},
    {"triangle on 8x16 cells", trianglePicture, 640, 400},
    {"triangle on 10x20 cells", trianglePicture, 800, 500},
    {"triangle shrunk", trianglePicture, 160, 100},
    {"colours on 9x17 cells", allColours, 720, 414},
    {"colours unscaled", allColours, 320, 200},
    {"colours in one band", allColours, 33, 5},
    {"colours in whole bands", allColours, 64, 36},
    {"colours in one whole band", allColours, 7, 6},
    {"one pixel", allColours, 1, 1},
    {"blank screen", [] { return Framebuffer{}; }, 320, 200},
};

// gtest names the case when it fails.
void PrintTo(const SixelCase& c, std::ostream* out) {
    *out << c.name;
}

class SixelImage : public ::testing::TestWithParam<SixelCase> {};

TEST_P(SixelImage, DecodesToTheScaledFramebuffer) {
    const Framebuffer framebuffer = GetParam().picture();
    const IndexedImage expected = scaledPicture(framebuffer, GetParam().width, GetParam().height);
    const DecodedSixel decoded =
        decodeSixel(sixelPicture(framebuffer, GetParam().width, GetParam().height));
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.width, GetParam().width);
    ASSERT_EQ(decoded.height, GetParam().height);
    EXPECT_EQ(decoded.aspectNumerator, decoded.aspectDenominator) << "square pixels";
    for (int colour = 0; colour < 4; ++colour) {
        const RgbColour rgb = CgaMode2Palette[static_cast<std::size_t>(colour)];
        auto percent = [](int component) { return (component * 100 + 127) / 255; };
        ASSERT_TRUE(decoded.colours.contains(colour)) << "register " << colour;
        EXPECT_EQ(decoded.colours.at(colour),
                  (SixelColour{2, percent(rgb.red), percent(rgb.green), percent(rgb.blue)}))
            << "register " << colour;
    }
    int mismatches = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (decoded.at(x, y) != expected.at(x, y) && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << decoded.at(x, y)
                              << ", not " << int{expected.at(x, y)};
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "every pixel painted, the background too";
}

INSTANTIATE_TEST_SUITE_P(Pictures, SixelImage, ::testing::ValuesIn(SixelCases),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(SixelImage, ColourValuesAsPercentages) {
    // The palette itself, read back: black, green, red and brown at two thirds.
    const DecodedSixel decoded = decodeSixel(sixelPicture(Framebuffer{}, 8, 6));
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.colours.at(0), (SixelColour{2, 0, 0, 0}));
    EXPECT_EQ(decoded.colours.at(1), (SixelColour{2, 0, 67, 0}));
    EXPECT_EQ(decoded.colours.at(2), (SixelColour{2, 67, 0, 0}));
    EXPECT_EQ(decoded.colours.at(3), (SixelColour{2, 67, 33, 0}));
}

TEST(SixelDecoder, ReadsTheFormatsOwnExample) {
    // Written by hand: two bands, a repeat, a carriage return over the same band.
    const DecodedSixel image = decodeSixel("\x1bPq\"1;1;4;7#1;2;100;0;0#1!3~$#2@-#1@\x1b\\");
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.at(0, 0), 2) << "painted over by the second pass";
    EXPECT_EQ(image.at(0, 1), 1);
    EXPECT_EQ(image.at(2, 5), 1);
    EXPECT_EQ(image.at(3, 0), -1);
    EXPECT_EQ(image.at(0, 6), 1);
    EXPECT_EQ(image.at(1, 6), -1);
    EXPECT_NE(decodeSixel("\x1bPq\"1;1;1;1~~\x1b\\").error, "") << "outside the raster";
    EXPECT_NE(decodeSixel("\x1bPq\"1;1;1;1~").error, "") << "no terminator";
}

}  // namespace
}  // namespace kavren::test
