#pragma once

#include <string>

#include "graphics/framebuffer.h"
#include "terminal/picture_form.h"
#include "terminal/terminal_replies.h"

namespace kavren {

struct CellSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const CellSize&, const CellSize&) = default;
};

// A character cell's size in pixels: from the window's size in pixels and cells where the
// terminal gives it (TIOCGWINSZ), else from the terminal's answer, else 8 x 16 (which
// shows the 320 x 200 pixels doubled). Kept within 1 x 1 to 64 x 128.
CellSize cellSize(int windowPixelWidth, int windowPixelHeight, int cellColumns, int cellRows,
                  const TerminalReplies& replies);

// The size in pixels of the sixel image that covers the 80 x 25 cells of the text screen
// on a terminal of `terminalRows` rows. On a terminal of only 25 rows it is a little less
// than the cells' height: with sixel scrolling off, some terminals (xterm among them) draw
// no band of sixels that starts below the top of the screen's last row, so the image ends
// with the band that starts there (the rest of that row stays as the cells below show it).
CellSize sixelImageSize(CellSize cell, int terminalRows);

// The bytes that show the framebuffer as a sixel image of `imageSize` pixels with its
// top-left at the terminal's top-left, sixel scrolling off (the screen never moves). They
// leave the cursor at the top-left cell; the caller puts it where it belongs.
std::string sixelScreenBytes(const Framebuffer& framebuffer, CellSize imageSize);

// The pixels themselves, as one sixel image sized to the cells as the window or the
// terminal's answers give them at the time of drawing. The image is the cells' pixels:
// whatever is drawn next replaces it.
class SixelForm : public ImageForm {
  public:
    explicit SixelForm(const TerminalReplies& replies) : replies_(replies) {}

  protected:
    std::string imageBytes(const Framebuffer& pixels, int terminalRows) override;

  private:
    TerminalReplies replies_;  // the cell size where the window gives no pixels
};

}  // namespace kavren
