#pragma once

// The picture the terminal tests show: a component's triangle as the distribution graph
// draws it (minimum 0, mode 1, maximum 3), with its labels, caption and prompt.
#include "graphics/graphics_screen.h"

namespace kavren::test {

inline void drawTrianglePicture(GraphicsScreen& screen) {
    screen.line(0, 150, 319, 150);
    screen.line(45, 150, 122, 20);
    screen.line(122, 20, 275, 150);
    screen.setLineStyle(LineStyle::Dashed);
    screen.line(122, 20, 122, 150);
    screen.setTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    screen.textAt(45, 160, "      0");
    screen.textAt(122, 175, "      1");
    screen.textAt(275, 160, "      3");
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    screen.textAt(0, 0, "1: Test component");
    screen.setTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
    screen.textAt(60, 199, "Any key to continue ...");
}

}  // namespace kavren::test
