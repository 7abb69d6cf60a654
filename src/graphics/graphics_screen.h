#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"

namespace kavren {

enum class LineStyle { Solid, Dashed };

// The CGA driver's mode 2: 320 x 200 pixels in four colours.
inline constexpr int CgaMode2 = 2;

// The 320 x 200 four-colour graphics screen: its pixels, the texts drawn on it, and the
// drawing state. Nothing here shows anything: the console shows the screen on its device
// while it is open.
class GraphicsScreen {
  public:
    // Makes the CGA driver known: the framebuffer it draws into is made now, so that
    // opening later cannot fail for want of memory. False when the framebuffer cannot be
    // made. Once made, it is kept; preparing again changes nothing.
    bool prepare();
    bool prepared() const { return framebuffer_.has_value(); }

    // Opens the screen in a mode of the prepared CGA driver; only mode 2 exists. On
    // success the screen is cleared to the background, the text list is emptied and the
    // state is that of a fresh screen: drawing colour 3 (the palette's last) on the
    // background, solid lines one pixel wide, texts left and top justified. False (and
    // nothing changes) when the driver was not prepared or the mode is not 2.
    bool open(int mode);
    // Leaves graphics; the pixels and texts stay readable until the next open.
    void close();
    bool isOpen() const { return open_; }

    // Drawing: each is ignored while the screen is not open. Anything off the screen is
    // clipped; no coordinates are an error.
    void line(int x1, int y1, int x2, int y2);  // both end points, in the current style
    void setLineStyle(LineStyle style) { lineStyle_ = style; }
    void setTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);
    void textAt(int x, int y, std::string_view text);  // in the current justification

    LineStyle lineStyle() const { return lineStyle_; }
    TextJustify textJustify() const { return justify_; }
    PixelColour drawingColour() const { return colour_; }

    // The pixels (requires prepared()) and the texts drawn since the screen was opened.
    const Framebuffer& framebuffer() const { return *framebuffer_; }
    const std::vector<DrawnText>& texts() const { return texts_; }

  private:
    std::optional<Framebuffer> framebuffer_;
    std::vector<DrawnText> texts_;
    bool open_ = false;
    LineStyle lineStyle_ = LineStyle::Solid;
    TextJustify justify_;
    PixelColour colour_ = 3;
};

}  // namespace kavren
