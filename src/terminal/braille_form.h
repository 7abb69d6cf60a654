#pragma once

#include <vector>

#include "graphics/framebuffer.h"
#include "graphics/graphics_text.h"
#include "terminal/picture_form.h"

namespace kavren {

// Braille characters for the line work and the texts as characters, in the cells
// themselves (a UTF-8 locale is needed).
class BrailleForm : public PictureForm {
  public:
    void draw(TerminalCells& cells, const Framebuffer& pixels,
              const std::vector<DrawnText>& texts) override;
};

}  // namespace kavren
