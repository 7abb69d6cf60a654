#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/picture_form.h"
#include "terminal/terminal_replies.h"

namespace kavren {

// The forms the terminal can show the graphics screen in.
enum class GraphicsForm {
    Kitty,    // the pixels themselves, as one image of the kitty graphics protocol
    Sixel,    // the pixels themselves, as one sixel image
    Braille,  // braille characters for the line work, texts as characters
    None,     // neither: graphics cannot be shown
};

// The environment variable that chooses the form for a terminal that answers wrongly.
inline constexpr const char* GraphicsFormVariable = "KAVREN_GRAPHICS";

// The form that the variable's value names: "kitty", "sixel", "braille" or "none", in any
// case; nothing for anything else (the terminal's answers decide).
std::optional<GraphicsForm> graphicsFormNamed(std::string_view name);

// The questions to ask (in order): all of them, or with a form chosen by the user only
// the cell size (and the attributes, which end the answers) for sixel where the window
// gives no pixels; empty when nothing need be asked.
std::string terminalQuestion(std::optional<GraphicsForm> chosen, bool windowHasPixels);

// The form chosen by the user, where one is (braille only where the locale writes UTF-8);
// otherwise the kitty protocol where the terminal draws it, else sixel, else braille where
// the locale writes UTF-8.
GraphicsForm chooseGraphicsForm(const TerminalReplies& replies, bool utf8Locale,
                                std::optional<GraphicsForm> chosen = std::nullopt);

// The object that shows pictures in `form` (sixel sizes its image with the cell size of
// `replies` where the window gives no pixels).
std::unique_ptr<PictureForm> pictureFormFor(GraphicsForm form, const TerminalReplies& replies);

}  // namespace kavren
