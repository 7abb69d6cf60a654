#include "graphics/graphics_screen.h"

#include <new>

#include "graphics/line_drawing.h"

namespace kavren {

namespace {

constexpr PixelColour DefaultDrawingColour = 3;

}  // namespace

bool GraphicsScreen::prepare() {
    if (framebuffer_) {
        return true;
    }
    try {
        framebuffer_.emplace();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool GraphicsScreen::open(int mode) {
    if (!framebuffer_ || mode != CgaMode2) {
        return false;
    }
    framebuffer_->clear();
    texts_.clear();
    lineStyle_ = LineStyle::Solid;
    justify_ = TextJustify{};
    colour_ = DefaultDrawingColour;
    open_ = true;
    return true;
}

void GraphicsScreen::close() {
    open_ = false;
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2) {
    if (!open_) {
        return;
    }
    drawLine(*framebuffer_, x1, y1, x2, y2, colour_,
             lineStyle_ == LineStyle::Dashed ? DashedPattern : SolidPattern);
}

void GraphicsScreen::setTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
    justify_ = TextJustify{horizontal, vertical};
}

void GraphicsScreen::textAt(int x, int y, std::string_view text) {
    if (!open_) {
        return;
    }
    drawText(*framebuffer_, x, y, text, justify_, colour_);
    texts_.push_back(DrawnText{std::string(text), x, y, justify_, colour_});
}

}  // namespace kavren
