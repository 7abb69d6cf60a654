#pragma once

#include <cstdint>
#include <string>

#include "graphics/framebuffer.h"
#include "terminal/picture_form.h"

namespace kavren {

// The id of the picture shown through the kitty graphics protocol.
inline constexpr std::uint32_t KittyPictureImageId = 19286;

// The bytes that show the framebuffer through the kitty graphics protocol, in place of any
// earlier picture: one image over the 80 x 25 cells from the terminal's top-left (the
// terminal stretches it to the cells), drawn above their text. They leave the cursor at
// the top-left cell; the caller puts it where it belongs.
std::string kittyScreenBytes(const Framebuffer& framebuffer);

// The bytes that take the kitty picture away again (harmless when none is shown).
std::string kittyRemovalBytes();

// The pixels themselves, as one image of the kitty graphics protocol. The image stands above
// the cells until it is deleted.
class KittyForm : public ImageForm {
  public:
    void remove() override;

  protected:
    std::string imageBytes(const Framebuffer& pixels, int terminalRows) override;
};

}  // namespace kavren
