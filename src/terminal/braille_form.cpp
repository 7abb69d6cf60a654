/*
 * Converts the pixels and texts into one grid of cells, draws each as a character, text or dots,
 * in its palette colour, and refreshes once after the last.
 */
#include "terminal/braille_form.h"

#include <cstdint>

#include "base/code_page_437.h"
#include "graphics/braille_picture.h"
#include "graphics/cga_palette.h"

namespace kavren {

void BrailleForm::draw(TerminalCells& cells, const Framebuffer& pixels,
                       const std::vector<DrawnText>& texts) {
    const BraillePicture picture = braillePicture(pixels, texts);
    for (int row = 0; row < BraillePicture::Rows; ++row) {
        for (int column = 0; column < BraillePicture::Columns; ++column) {
            const BrailleCell& cell = picture.at(column, row);
            // The mask keeps the index within 0 to 3.
            const auto attribute = static_cast<std::uint8_t>(CgaMode2TextColours[cell.colour & 3]);
            if (cell.isText) {
                cells.drawGlyph(column + 1, row + 1, glyphOf(cell.character), attribute);
            } else {
                // A cell without dots gets an ordinary blank instead of a braille character.
                cells.drawGlyph(column + 1, row + 1,
                                cell.dots == 0 ? U' ' : brailleCharacter(cell.dots), attribute);
            }
        }
    }
    cells.refresh();
}

}  // namespace kavren
