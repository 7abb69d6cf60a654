// The kitty form of the graphics screen, read back by a reader written from the protocol's
// description, must be the framebuffer pixel for pixel, in the CGA mode 2 colours, sent in
// chunks as the protocol asks, placed over the cells it is given.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "graphics/cga_palette.h"
#include "graphics/graphics_screen.h"
#include "graphics/kitty_image.h"
#include "graphics/prepare_graphics.h"
#include "kitty_reader.h"
#include "support/triangle_picture.h"

namespace kavren::test {
namespace {

Framebuffer trianglePicture() {
    GraphicsScreen screen;
    EXPECT_TRUE(prepareGraphics(screen));
    EXPECT_TRUE(screen.open(CgaMode2));
    drawTrianglePicture(screen);
    return screen.framebuffer();
}

Framebuffer fullScreen(PixelColour colour) {
    Framebuffer framebuffer;
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            framebuffer.set(x, y, colour);
        }
    }
    return framebuffer;
}

// Every colour in stripes and scattered pixels: too much for one chunk.
Framebuffer allColours() {
    Framebuffer framebuffer;
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if ((x * 31 + y * 17) % 11 < 6) {
                framebuffer.set(x, y, static_cast<PixelColour>((x / 7 + y / 5 + x * y) % 4));
            }
        }
    }
    return framebuffer;
}

std::uint32_t rgbOf(PixelColour colour) {
    const RgbColour c = CgaMode2Palette[colour & 3];
    return static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue);
}

struct KittyCase {
    const char* name;
    Framebuffer (*picture)();
    bool severalChunks;
};

// clang-format off
const KittyCase KittyCases[] = {
    {"triangle", trianglePicture, false},
    {"full black", [] { return fullScreen(0); }, false},
    {"full brown, the brightest colour", [] { return fullScreen(3); }, false},
    {"full green", [] { return fullScreen(1); }, false},
    {"full red", [] { return fullScreen(2); }, false},
    {"all colours scattered", allColours, true},
};
// clang-format on

void PrintTo(const KittyCase& c, std::ostream* out) {
    *out << c.name;
}

class KittyImage : public ::testing::TestWithParam<KittyCase> {};

TEST_P(KittyImage, ReadsBackAsTheFramebufferPlacedOverTheCells) {
    const Framebuffer framebuffer = GetParam().picture();
    const std::string bytes = kittyPicture(framebuffer, KittyPlacement{4242, 80, 25});
    const ReadKittyImage image = readKittyImage(bytes);
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.keys.at("i"), "4242");
    EXPECT_EQ(image.keys.at("c"), "80");
    EXPECT_EQ(image.keys.at("r"), "25");
    EXPECT_EQ(image.keys.at("C"), "1") << "the cursor stays where it is";
    EXPECT_EQ(image.keys.at("q"), "2") << "the terminal answers nothing";
    EXPECT_EQ(image.keys.count("x") + image.keys.count("y") + image.keys.count("w") +
                  image.keys.count("h"),
              0u)
        << "the whole image, not a part";
    if (GetParam().severalChunks) {
        EXPECT_GT(image.chunks, 1);
    }
    int mismatches = 0;
    for (int y = 0; y < Framebuffer::Height; ++y) {
        for (int x = 0; x < Framebuffer::Width; ++x) {
            if (image.at(x, y) != rgbOf(framebuffer.at(x, y)) && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << image.at(x, y) << ", not " << rgbOf(framebuffer.at(x, y));
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, KittyImage, ::testing::ValuesIn(KittyCases),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(KittyImage, AnyImageInThePalettesColours) {
    IndexedImage image{3, 2, {0, 1, 2, 3, 3, 0}};
    const ReadKittyImage read =
        readKittyImage(kittyImage(image, CgaMode2Palette, KittyPlacement{7, 3, 1}));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.width, 3);
    ASSERT_EQ(read.height, 2);
    EXPECT_EQ(read.at(0, 0), 0x000000u);
    EXPECT_EQ(read.at(1, 0), 0x00AA00u);
    EXPECT_EQ(read.at(2, 0), 0xAA0000u);
    EXPECT_EQ(read.at(0, 1), 0xAA5500u);
    EXPECT_EQ(read.at(2, 1), 0x000000u);
    EXPECT_EQ(read.keys.at("c"), "3");
    EXPECT_EQ(read.keys.at("r"), "1");
}

// Base64 carries three bytes in four characters: a compressed payload whose length leaves
// one or two bytes over ends in padding, which must stand for exactly those bytes.
TEST(KittyImage, PayloadsOfEveryLengthInThreesReadBackWhole) {
    std::set<std::size_t> over;
    for (int width = 1; width <= 12; ++width) {
        IndexedImage image{width, 1, {}};
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<PixelColour>((x * 5 + x / 3) % 4));
        }
        SCOPED_TRACE("width " + std::to_string(width));
        const ReadKittyImage read =
            readKittyImage(kittyImage(image, CgaMode2Palette, KittyPlacement{1, 1, 1}));
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.width, width);
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(read.at(x, 0), rgbOf(image.pixels[static_cast<std::size_t>(x)])) << x;
        }
        over.insert(read.compressedBytes % 3);
    }
    // The widths were chosen so that every remainder is met.
    EXPECT_EQ(over, (std::set<std::size_t>{0, 1, 2}));
}

TEST(KittyImage, DeletionByIdFreesTheImage) {
    std::string error;
    const std::vector<KittyCommand> commands = kittyCommands(kittyImageDeletion(4242), error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].keys.at("a"), "d");
    EXPECT_EQ(commands[0].keys.at("d"), "I") << "the placements and the pixels";
    EXPECT_EQ(commands[0].keys.at("i"), "4242");
    EXPECT_EQ(commands[0].keys.at("q"), "2");
    EXPECT_EQ(commands[0].payload, "");
}

TEST(KittyReader, ReadsHandWrittenImagesAndRefusesMalformedOnes) {
    // Two RGB pixels, red and green, zlib-compressed, in one chunk and in two.
    const std::string red = "\x1b_Ga=T,f=24,o=z,s=2,v=1;eJz7z8DA8J8BAAf+Af8=\x1b\\";
    const ReadKittyImage one = readKittyImage(red);
    ASSERT_EQ(one.error, "");
    EXPECT_EQ(one.at(0, 0), 0xFF0000u);
    EXPECT_EQ(one.at(1, 0), 0x00FF00u);
    const ReadKittyImage two =
        readKittyImage("\x1b_Ga=T,f=24,o=z,s=2,v=1,m=1;eJz7z8DA\x1b\\\x1b_Gm=0;8J8BAAf+Af8=\x1b\\");
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(two.chunks, 2);
    EXPECT_EQ(two.rgb, one.rgb);
    // clang-format off
    const char* const malformed[] = {
        "\x1b_Ga=T,f=24,o=z,s=2,v=1;eJz7z8DA\x1b\\\x1b_Gm=0;8J8BAAf+Af8=\x1b\\",       // no m=1
        "\x1b_Ga=T,f=24,o=z,s=2,v=1,m=1;eJz7z8D\x1b\\\x1b_Gm=0;A8J8BAAf+Af8=\x1b\\",   // not 4
        "\x1b_Ga=T,f=24,o=z,s=2,v=1,m=1;eJz7z8DA\x1b\\\x1b_Gm=0,s=2;8J8BAAf+Af8=\x1b\\",
        "\x1b_Ga=T,f=24,o=z,s=2,v=1,m=1;eJz7z8DA8J8BAAf+Af8=\x1b\\",                   // m=1 last
        "\x1b_Ga=T,f=24,o=z,s=3,v=1;eJz7z8DA8J8BAAf+Af8=\x1b\\",                       // too short
        "\x1b_Ga=T,f=24,o=z,s=2,v=1;eJz7z8DA8J8BAAf+Af8A\x1b\\",                       // a byte after
        "\x1b_Ga=T,f=24,o=z,s=2,v=1;eJz7z8DA8J8BAAf+Af8=",                             // no ESC \ .
        "\x1b_Ga=T,f=32,o=z,s=2,v=1;eJz7z8DA8J8BAAf+Af8=\x1b\\",
        "x\x1b_Ga=T,f=24,o=z,s=2,v=1;eJz7z8DA8J8BAAf+Af8=\x1b\\",
    };
    // clang-format on
    for (const char* bytes : malformed) {
        EXPECT_NE(readKittyImage(bytes).error, "") << bytes + 1;
    }
    const std::string tooLong = "\x1b_Ga=T,f=24,o=z,s=2,v=1;" + std::string(4100, 'A') + "\x1b\\";
    EXPECT_NE(readKittyImage(tooLong).error, "");
}

}  // namespace
}  // namespace kavren::test
