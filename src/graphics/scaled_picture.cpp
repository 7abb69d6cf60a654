#include "graphics/scaled_picture.h"

#include <algorithm>
#include <array>

namespace kavren {

namespace {

struct Span {
    int first;
    int end;  // one past the last
};

// For each of `target` pixels, the source pixels it stands for.
std::vector<Span> spans(int source, int target) {
    std::vector<Span> result(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const int first = static_cast<int>(static_cast<long long>(i) * source / target);
        const int end = static_cast<int>(static_cast<long long>(i + 1) * source / target);
        result[static_cast<std::size_t>(i)] = Span{first, std::max(end, first + 1)};
    }
    return result;
}

}  // namespace

IndexedImage scaledPicture(const Framebuffer& framebuffer, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    IndexedImage image{width, height,
                       std::vector<PixelColour>(static_cast<std::size_t>(width) *
                                                static_cast<std::size_t>(height))};
    const std::vector<Span> columns = spans(Framebuffer::Width, width);
    const std::vector<Span> rows = spans(Framebuffer::Height, height);
    const bool oneColumnEach = width >= Framebuffer::Width;  // every span one pixel wide
    std::array<PixelColour, Framebuffer::Width> merged{};
    for (int y = 0; y < height; ++y) {
        PixelColour* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
        const Span down = rows[static_cast<std::size_t>(y)];
        // A target row that stands for the same source rows as the one above is a copy of it.
        if (y > 0 && down.first == rows[static_cast<std::size_t>(y - 1)].first &&
            down.end == rows[static_cast<std::size_t>(y - 1)].end) {
            std::copy(out - width, out, out);
            continue;
        }
        // The source rows this row stands for, merged into one by their highest colours.
        std::copy(framebuffer.row(down.first), framebuffer.row(down.first) + Framebuffer::Width,
                  merged.begin());
        for (int sy = down.first + 1; sy < down.end; ++sy) {
            const PixelColour* source = framebuffer.row(sy);
            for (int sx = 0; sx < Framebuffer::Width; ++sx) {
                merged[static_cast<std::size_t>(sx)] =
                    std::max(merged[static_cast<std::size_t>(sx)], source[sx]);
            }
        }
        for (int x = 0; x < width; ++x) {
            const Span across = columns[static_cast<std::size_t>(x)];
            PixelColour colour = merged[static_cast<std::size_t>(across.first)];
            if (!oneColumnEach) {
                for (int sx = across.first + 1; sx < across.end; ++sx) {
                    colour = std::max(colour, merged[static_cast<std::size_t>(sx)]);
                }
            }
            out[x] = colour;
        }
    }
    return image;
}

}  // namespace kavren
