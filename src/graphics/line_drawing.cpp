#include "graphics/line_drawing.h"

#include <algorithm>
#include <cstdint>

namespace kavren {

namespace {

using Wide = __int128;  // products of two coordinate spans exceed 64 bits

// The first and last step k (0 <= k <= steps) at which `start + direction * k` lies in
// [0, limit); empty (first > last) when none does.
void stepsInside(std::int64_t start, int direction, std::int64_t steps, std::int64_t limit,
                 std::int64_t& first, std::int64_t& last) {
    if (direction == 0) {
        first = 0;
        last = (start >= 0 && start < limit) ? steps : -1;
        return;
    }
    // start + direction * k in [0, limit - 1]
    std::int64_t low = direction > 0 ? -start : start - (limit - 1);
    std::int64_t high = direction > 0 ? (limit - 1) - start : start;
    first = std::max<std::int64_t>(0, low);
    last = std::min<std::int64_t>(steps, high);
}

}  // namespace

void drawLine(Framebuffer& framebuffer, int x1, int y1, int x2, int y2, PixelColour colour,
              std::uint16_t pattern) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // The line in terms of its major axis (one pixel per step) and its minor axis.
    const std::int64_t majorStart = xMajor ? x1 : y1;
    const std::int64_t minorStart = xMajor ? y1 : x1;
    const std::int64_t majorSpan = xMajor ? dx : dy;
    const std::int64_t minorSpan = xMajor ? dy : dx;
    const int majorStep = majorSpan > 0 ? 1 : (majorSpan < 0 ? -1 : 0);
    const int minorStep = minorSpan > 0 ? 1 : (minorSpan < 0 ? -1 : 0);
    const std::int64_t steps = majorSpan < 0 ? -majorSpan : majorSpan;
    const std::int64_t rise = minorSpan < 0 ? -minorSpan : minorSpan;
    const std::int64_t majorLimit = xMajor ? Framebuffer::Width : Framebuffer::Height;

    // Only the steps whose major coordinate is on the screen can show a pixel.
    std::int64_t first = 0, last = 0;
    stepsInside(majorStart, majorStep, steps, majorLimit, first, last);
    if (first > last) {
        return;
    }
    if (steps == 0) {  // a single point
        if ((pattern & 0x8000) != 0) {
            framebuffer.set(x1, y1, colour);
        }
        return;
    }

    // After k steps the minor coordinate has moved by floor((2 k rise + steps) / (2 steps)),
    // the nearest whole pixel; `remainder` is the Bresenham decision term that carries this
    // from one step to the next.
    const std::int64_t twiceSteps = 2 * steps;
    const Wide numerator = Wide{2} * first * rise + steps;
    std::int64_t offset = static_cast<std::int64_t>(numerator / twiceSteps);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twiceSteps);
    for (std::int64_t k = first; k <= last; ++k) {
        if ((pattern >> (15 - k % 16)) & 1) {
            const std::int64_t major = majorStart + majorStep * k;
            const std::int64_t minor = minorStart + minorStep * offset;
            const std::int64_t x = xMajor ? major : minor;
            const std::int64_t y = xMajor ? minor : major;
            if (x >= 0 && x < Framebuffer::Width && y >= 0 && y < Framebuffer::Height) {
                framebuffer.set(static_cast<int>(x), static_cast<int>(y), colour);
            }
        }
        remainder += 2 * rise;
        if (remainder >= twiceSteps) {
            remainder -= twiceSteps;
            ++offset;
        }
    }
}

}  // namespace kavren
