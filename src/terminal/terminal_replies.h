#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
// back, in order, as ordinary input). An answer of the kitty graphics protocol longer than
// any key (and than the filter holds) is a reply all the same: the rest of it is discarded
// up to its ESC \\ or the next ESC, or until it is released (when nothing more of it comes),
// and never given back; a Ctrl-C inside it still goes on as input.
class TerminalReplyFilter {
  public:
    // The bytes that are ordinary input, in order, now that `byte` has come.
    std::string take(char byte);
    std::string take(std::string_view bytes);
    // Gives back whatever is held (when no more replies are awaited).
    std::string release();
    // Whether bytes are held that may yet turn out to be a reply, or a reply too long to
    // hold is being discarded.
    bool holding() const { return !held_.empty() || discarding(); }
    // Whether the rest of a reply too long to hold is being discarded.
    bool discarding() const {
        return state_ == State::Discarding || state_ == State::DiscardingEnd;
    }
    const TerminalReplies& replies() const { return replies_; }

  private:
    enum class State {
        Idle,
        Escape,
        Sequence,
        GraphicsStart,
        GraphicsBody,
        GraphicsEnd,
        Discarding,     // the rest of an answer too long to hold
        DiscardingEnd,  // an ESC in it: the end of the answer, or the start of new input
    };
    void finishSequence(int final);
    void finishGraphicsAnswer();

    State state_ = State::Idle;
    std::string held_;
    std::string parameters_;
    TerminalReplies replies_;
};

}  // namespace kavren
