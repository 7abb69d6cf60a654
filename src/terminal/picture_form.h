#pragma once

#include <string>
#include <vector>

#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"
#include "terminal/terminal_cells.h"

namespace kavren {

// One way of showing the graphics screen on the terminal (the kitty graphics protocol,
// sixel, braille, or none), chosen once after the terminal's answers (picture_form_choice.h).
// The device hides the cursor before a picture is drawn and draws the text screen again
// after it.
class PictureForm {
  public:
    virtual ~PictureForm() = default;

    // False for the form that shows nothing: the graphics screen cannot be shown.
    virtual bool shows() const { return true; }
    // Draws `pixels`, with `texts` where the form writes them as characters, over the 80 x 25
    // cells from the terminal's top-left, in place of any earlier picture.
    virtual void draw(TerminalCells& cells, const Framebuffer& pixels,
                      const std::vector<DrawnText>& texts) = 0;
    // Takes away a picture that stands above the cells (before the cells are drawn again,
    // the program stops or the notice of a small terminal is shown); a picture made of
    // cells or of the cells' pixels goes when they are drawn again.
    virtual void remove() {}
};

// The pictures of the forms that send an image: the cells made black first, so that no text
// shows where the image may not reach, then the image's bytes, then the cursor back where
// ncurses believes it is (so that its next moves are right) and hidden again.
class ImageForm : public PictureForm {
  public:
    void draw(TerminalCells& cells, const Framebuffer& pixels,
              const std::vector<DrawnText>& texts) final;

  protected:
    // The bytes that show `pixels` with the image's top-left at the terminal's top-left, on a
    // terminal of `terminalRows` rows.
    virtual std::string imageBytes(const Framebuffer& pixels, int terminalRows) = 0;
};

// The form of a terminal that can show no picture at all.
class NoPictureForm : public PictureForm {
  public:
    bool shows() const override { return false; }
    void draw(TerminalCells&, const Framebuffer&, const std::vector<DrawnText>&) override {}
};

// Writes `bytes` to the terminal (standard output) at once.
void writeTerminalBytes(const std::string& bytes);

}  // namespace kavren
