#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/framebuffer.h"

namespace kavren {

// The questions asked of the terminal, once, when graphics is first shown: whether it
// draws images of the kitty graphics protocol (a query for a one-pixel image, answered "OK"
// by a terminal that does), the size of a character cell in pixels where the window size
// gives no pixels, and last the primary device attributes (a terminal that draws sixel
// images lists attribute 4), which every terminal answers, after the others.
inline constexpr std::uint32_t KittyQueryImageId = 19285;
inline constexpr std::string_view KittyGraphicsQuery =
    "\x1b_Gi=19285,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view AttributesQuery = "\x1b[c";
inline constexpr std::string_view CellSizeQuery = "\x1b[16t";

// What the terminal answered.
struct TerminalReplies {
    bool attributesAnswered = false;
    bool sixel = false;  // attribute 4 listed
    int cellWidth = 0;   // 0: not answered
    int cellHeight = 0;
    bool kittyGraphics = false;  // the kitty graphics query answered "OK"
};

// Takes the terminal's replies out of the bytes it sends, so that they never reach the
// program as keys: "ESC [ ? attributes c", "ESC [ 6 ; height ; width t" and any answer of
// the kitty graphics protocol, "ESC _ G keys ; message ESC \\". Bytes that may begin a
// reply are held until they turn out to be one (and are dropped) or not (and are given
// back, in order, as ordinary input).
class TerminalReplyFilter {
  public:
    // The bytes that are ordinary input, in order, now that `byte` has come.
    std::string take(char byte);
    std::string take(std::string_view bytes);
    // Gives back whatever is held (when no more replies are awaited).
    std::string release();
    // Whether bytes are held that may yet turn out to be a reply.
    bool holding() const { return !held_.empty(); }
    const TerminalReplies& replies() const { return replies_; }

  private:
    enum class State { Idle, Escape, Sequence, GraphicsStart, GraphicsBody, GraphicsEnd };
    void finishSequence(int final);
    void finishGraphicsAnswer();

    State state_ = State::Idle;
    std::string held_;
    std::string parameters_;
    TerminalReplies replies_;
};

// How the terminal shows the graphics screen.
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

// Whether the program's locale writes characters as UTF-8.
bool localeIsUtf8();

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

// The id of the picture shown through the kitty graphics protocol.
inline constexpr std::uint32_t KittyPictureImageId = 19286;

// The bytes that show the framebuffer through the kitty graphics protocol, in place of any
// earlier picture: one image over the 80 x 25 cells from the terminal's top-left (the
// terminal stretches it to the cells), drawn above their text. They leave the cursor at
// the top-left cell; the caller puts it where it belongs.
std::string kittyScreenBytes(const Framebuffer& framebuffer);

// The bytes that take the kitty picture away again (harmless when none is shown).
std::string kittyRemovalBytes();

}  // namespace kavren
