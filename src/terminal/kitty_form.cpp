#include "terminal/kitty_form.h"

#include "console/screen.h"
#include "graphics/kitty_image.h"

namespace kavren {

std::string kittyScreenBytes(const Framebuffer& framebuffer) {
    // The earlier picture goes first, then the new one at the top-left cell.
    std::string bytes = kittyRemovalBytes();
    bytes += "\x1b[H";
    bytes += kittyPicture(framebuffer,
                          KittyPlacement{KittyPictureImageId, Screen::Columns, Screen::Rows});
    return bytes;
}

std::string kittyRemovalBytes() {
    return kittyImageDeletion(KittyPictureImageId);
}

std::string KittyForm::imageBytes(const Framebuffer& pixels, int) {
    return kittyScreenBytes(pixels);  // the terminal fits it to the cells
}

void KittyForm::remove() {
    writeTerminalBytes(kittyRemovalBytes());
}

}  // namespace kavren
