/*
 * Separates a terminal's replies about its drawing abilities from typed input, picks a graphics
 * form from them, and builds the byte strings that show or remove a picture. The filter is a state
 * machine fed one byte at a time; a completed reply updates its TerminalReplies, which the free
 * functions for choosing the form and the cell size take as an argument. The question must be
 * written to the terminal before the filter has anything to recognise. The picture functions only
 * return bytes, so sending them is left to the caller.
 */
#include "terminal/terminal_graphics.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "console/screen.h"
#include "graphics/kitty_image.h"
#include "graphics/sixel_image.h"

namespace kavren {

namespace {

constexpr int Escape = 0x1B;
constexpr std::size_t MaxReplyLength = 64;            // longer is no reply of ours
constexpr std::size_t MaxGraphicsAnswerLength = 256;  // an error message may be long
constexpr CellSize DefaultCell{8, 16};
constexpr CellSize LargestCell{64, 128};

bool isParameterCharacter(int value) {
    return (value >= '0' && value <= '9') || value == ';' || value == '?';
}

// The numbers of a parameter text like "6;20;10" (an empty field is 0).
std::vector<int> numbers(std::string_view text) {
    // Characters other than digits and semicolons are skipped, so a question mark does not disturb
    // the value. The result always has at least one element: empty text gives {0}, and "6;20;10"
    // gives {6, 20, 10}.
    std::vector<int> result;
    int value = 0;
    for (char c : text) {
        if (c == ';') {
            result.push_back(value);
            value = 0;
        } else if (c >= '0' && c <= '9') {
            // Capping at each digit keeps the next multiplication by ten within int, however many
            // digits arrive.
            value = std::min(value * 10 + (c - '0'), 1'000'000);
        }
    }
    // The last field has no semicolon after it, so it is added here.
    result.push_back(value);
    return result;
}

}  // namespace

// A byte that continues a possible reply is held and the result is empty; a byte that completes
// one drops everything held. Every other path breaks out of the switch to the common ending. For
// example, ESC [ A yields nothing for its first two bytes, then all three together at the A.
std::string TerminalReplyFilter::take(char byte) {
    std::string ordinary;
    const int value = static_cast<unsigned char>(byte);
    switch (state_) {
        case State::Escape:
            if (value == '[' || value == '_') {
                held_.push_back(byte);
                state_ = value == '[' ? State::Sequence : State::GraphicsStart;
                // The text left from an earlier sequence is cleared here, because neither
                // release() nor a finished reply clears it.
                parameters_.clear();
                return ordinary;
            }
            break;
        case State::GraphicsStart:
            if (value == 'G') {
                held_.push_back(byte);
                state_ = State::GraphicsBody;
                return ordinary;
            }
            break;
        case State::GraphicsBody:
            // Printable characters up to the ESC \ that ends the answer; a control character
            // (Ctrl-C among them) belongs to no answer.
            if (held_.size() < MaxGraphicsAnswerLength &&
                (value == Escape || (value >= 0x20 && value < 0x7F))) {
                held_.push_back(byte);
                // The escape goes into held_ but not into parameters_, so finishGraphicsAnswer()
                // sees the answer's text without its terminator.
                if (value == Escape) {
                    state_ = State::GraphicsEnd;
                } else {
                    parameters_.push_back(byte);
                }
                return ordinary;
            }
            break;
        case State::GraphicsEnd:
            if (value == '\\') {
                finishGraphicsAnswer();
                held_.clear();
                state_ = State::Idle;
                return ordinary;
            }
            break;
        case State::Sequence:
            if (isParameterCharacter(value) && held_.size() < MaxReplyLength) {
                held_.push_back(byte);
                parameters_.push_back(byte);
                return ordinary;
            }
            // A parameter character that arrives when held_ is full also gets here, matches
            // neither final letter and so releases the whole sequence.
            if (value == 'c' || value == 't') {
                const bool attributes =
                    value == 'c' && !parameters_.empty() && parameters_.front() == '?';
                // Requiring exactly three fields is what lets finishSequence() index values[1] and
                // values[2].
                const bool cell = value == 't' && numbers(parameters_).size() == 3 &&
                                  numbers(parameters_).front() == 6;
                if (attributes || cell) {
                    finishSequence(value);
                    held_.clear();
                    state_ = State::Idle;
                    return ordinary;
                }
            }
            break;
        case State::Idle:
            break;
    }
    // Not (or no longer) a reply: what was held is ordinary input, and so is this byte
    // unless it starts a new reply.
    ordinary = release();
    // This must follow release(), which empties held_ and resets the state. With ESC ESC, the
    // first is given back as input and the second is held as a possible new start.
    if (value == Escape) {
        held_.push_back(byte);
        state_ = State::Escape;
    } else {
        ordinary.push_back(byte);
    }
    return ordinary;
}

std::string TerminalReplyFilter::take(std::string_view bytes) {
    // The state lasts between calls, so a reply split over two reads is still recognised.
    std::string ordinary;
    for (char byte : bytes) {
        ordinary += take(byte);
    }
    return ordinary;
}

std::string TerminalReplyFilter::release() {
    std::string held;
    held.swap(held_);
    state_ = State::Idle;
    return held;
}

void TerminalReplyFilter::finishSequence(int final) {
    // The attributes reply is accepted only with a leading question mark, so there is always a
    // character for substr(1) to drop.
    const std::vector<int> values = numbers(final == 'c' ? parameters_.substr(1) : parameters_);
    if (final == 'c') {
        replies_.attributesAnswered = true;
        // The first number is not an attribute and is skipped: "?62;4;6" reports sixel, while "?4"
        // alone does not. Since numbers() never returns an empty vector, begin() + 1 is at most
        // end().
        replies_.sixel = std::find(values.begin() + 1, values.end(), 4) != values.end();
    } else {
        // Height comes before width in this reply: "6;20;10" means cells 20 pixels high and 10
        // wide.
        replies_.cellHeight = values[1];
        replies_.cellWidth = values[2];
    }
}

void TerminalReplyFilter::finishGraphicsAnswer() {
    // "i=id;OK" answers the query; anything else (an error, another id) is no yes.
    const std::size_t semicolon = parameters_.find(';');
    if (semicolon == std::string::npos || parameters_.substr(semicolon + 1) != "OK") {
        return;
    }
    // The keys before the semicolon are compared whole, one comma-separated field at a time, so a
    // longer id that merely starts with the same digits does not match.
    const std::string wanted = "i=" + std::to_string(KittyQueryImageId);
    std::string_view keys = std::string_view(parameters_).substr(0, semicolon);
    while (!keys.empty()) {
        const std::size_t comma = std::min(keys.find(','), keys.size());
        if (keys.substr(0, comma) == wanted) {
            replies_.kittyGraphics = true;
        }
        // The last field has no comma after it; the limit keeps the removal within the view and
        // ends the loop.
        keys.remove_prefix(std::min(comma + 1, keys.size()));
    }
}

std::optional<GraphicsForm> graphicsFormNamed(std::string_view name) {
    std::string lower;
    for (char c : name) {
        // The cast to unsigned char is needed because std::tolower has undefined behaviour for
        // negative values other than EOF.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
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
    // A form named by the user makes the kitty query pointless, since chooseGraphicsForm() then
    // ignores the replies.
    if (!chosen) {
        question += KittyGraphicsQuery;
    }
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

bool localeIsUtf8() {
    // The codeset is that of the locale set by setlocale, and the comparison is case-sensitive.
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

CellSize cellSize(int windowPixelWidth, int windowPixelHeight, int cellColumns, int cellRows,
                  const TerminalReplies& replies) {
    CellSize cell = DefaultCell;
    // Requiring at least one pixel per cell keeps both quotients above zero. A window of 805 x 500
    // pixels with 80 x 25 cells gives 10 x 20; the remainder is dropped.
    if (windowPixelWidth > 0 && windowPixelHeight > 0 && cellColumns > 0 && cellRows > 0 &&
        windowPixelWidth >= cellColumns && windowPixelHeight >= cellRows) {
        cell = CellSize{windowPixelWidth / cellColumns, windowPixelHeight / cellRows};
    } else if (replies.cellWidth > 0 && replies.cellHeight > 0) {
        cell = CellSize{replies.cellWidth, replies.cellHeight};
    }
    // The limits apply to both sources, so an absurd reply cannot lead to a huge image.
    return CellSize{std::clamp(cell.width, 1, LargestCell.width),
                    std::clamp(cell.height, 1, LargestCell.height)};
}

CellSize sixelImageSize(CellSize cell, int terminalRows) {
    constexpr int BandHeight = 6;
    const int fullHeight = Screen::Rows * cell.height;
    // With cells of 8 x 16, a terminal of 26 rows or more gets 25 * 16 = 400 pixels of height, and
    // one of 25 rows gets 24 * 16 + 6 = 390. The minimum keeps cells lower than one band from
    // making the image taller than the rows it covers.
    const int height = terminalRows > Screen::Rows
                           ? fullHeight
                           : (Screen::Rows - 1) * cell.height + std::min(BandHeight, cell.height);
    return CellSize{Screen::Columns * cell.width, height};
}

std::string sixelScreenBytes(const Framebuffer& framebuffer, CellSize imageSize) {
    // Sixel display mode (scrolling off: the image stands at the screen's top-left and the
    // cursor stays), and the cursor at the top-left for terminals that place the image at
    // the cursor all the same; afterwards the terminal's usual mode again.
    std::string bytes = "\x1b[?80h\x1b[H";
    bytes += sixelPicture(framebuffer, imageSize.width, imageSize.height);
    bytes += "\x1b[?80l\x1b[H";
    return bytes;
}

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

}  // namespace kavren
