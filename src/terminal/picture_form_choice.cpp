/*
 * Settles how graphics are shown: a name given by the user is parsed, the terminal is asked only
 * what that leaves open, and the replies then pick the form and its object. An unknown name gives
 * an empty choice, which leads to the same full detection as no name.
 */
#include "terminal/picture_form_choice.h"

#include "base/upper_case.h"
#include "terminal/braille_form.h"
#include "terminal/kitty_form.h"
#include "terminal/sixel_form.h"

namespace kavren {

std::optional<GraphicsForm> graphicsFormNamed(std::string_view name) {
    const std::string lower = lowerCased(name);
    if (lower == "kitty") {
        return GraphicsForm::Kitty;
    }
    if (lower == "sixel") {
        return GraphicsForm::Sixel;
    }
    if (lower == "braille") {
        return GraphicsForm::Braille;
    }
    if (lower == "none") {
        return GraphicsForm::None;
    }
    return std::nullopt;
}

std::string terminalQuestion(std::optional<GraphicsForm> chosen, bool windowHasPixels) {
    std::string question;
    if (!chosen) {
        question += KittyGraphicsQuery;
    }
    // With sixel chosen and no window pixels, the question is cell size, then attributes; with
    // kitty chosen it stays empty.
    if ((!chosen || *chosen == GraphicsForm::Sixel) && !windowHasPixels) {
        question += CellSizeQuery;
    }
    if (!question.empty()) {
        question += AttributesQuery;  // last: every terminal answers it, so it ends the replies
    }
    return question;
}

GraphicsForm chooseGraphicsForm(const TerminalReplies& replies, bool utf8Locale,
                                std::optional<GraphicsForm> chosen) {
    if (chosen) {
        // A chosen form is taken without looking at the replies; braille without UTF-8 becomes
        // None, not another picture form.
        return *chosen == GraphicsForm::Braille && !utf8Locale ? GraphicsForm::None : *chosen;
    }
    if (replies.kittyGraphics) {
        return GraphicsForm::Kitty;
    }
    if (replies.sixel) {
        return GraphicsForm::Sixel;
    }
    return utf8Locale ? GraphicsForm::Braille : GraphicsForm::None;
}

std::unique_ptr<PictureForm> pictureFormFor(GraphicsForm form, const TerminalReplies& replies) {
    switch (form) {
        case GraphicsForm::Kitty:
            return std::make_unique<KittyForm>();
        case GraphicsForm::Sixel:
            return std::make_unique<SixelForm>(replies);
        case GraphicsForm::Braille:
            return std::make_unique<BrailleForm>();
        case GraphicsForm::None:
            // None leaves the switch for the object below, so callers get no null pointer.
            break;
    }
    return std::make_unique<NoPictureForm>();
}

}  // namespace kavren
