#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/terminal_replies.h"

namespace kavren::test {
namespace {

// The terminal's answers are taken out of the bytes it sends; everything else, keys typed
// meanwhile included, goes on as input, in order.
TEST(TerminalReplies, AnswersAreTakenOutAndKeysGoOn) {
    struct Case {
        std::vector<std::string> chunks;
        std::string ordinary;
        bool answered;
        bool sixel;
        int cellWidth, cellHeight;
        bool kitty = false;  // the kitty graphics query answered OK
    };
    const Case cases[] = {
        {{"\x1b[?62;4;22c"}, "", true, true, 0, 0},
        {{"\x1b[?1;2c"}, "", true, false, 0, 0},
        {{"\x1b[6;16;8t\x1b[?64;4c"}, "", true, true, 8, 16},
        {{"a\x1b[?6", "2;4cb"}, "ab", true, true, 0, 0},        // split over two reads
        {{"\x1b[A", "\x1b[?1c"}, "\x1b[A", true, false, 0, 0},  // an arrow typed before
        {{"\x1b", "q"}, "\x1bq", false, false, 0, 0},           // Alt-Q
        {{"\x1b[6;16t"}, "\x1b[6;16t", false, false, 0, 0},     // no cell size reply
        {{"\xff\x1b[?62c\x03"}, "\xff\x03", true, false, 0, 0},
        {{"\x1b[?63;1;2;4;6;9;15;22c"}, "", true, true, 0, 0},     // a VT340
        {{"\x1b[?4c"}, "", true, false, 0, 0},                     // 4 as the class only
        {{"\x1b[8;25;80t"}, "\x1b[8;25;80t", false, false, 0, 0},  // no cell size
        {{"\x1b\x1b[?1;2c"}, "\x1b", true, false, 0, 0},           // Esc, then the answer
        {{"\x1b[?" + std::string(100, '1') + "c"},
         "\x1b[?" + std::string(100, '1') + "c",
         false,
         false,
         0,
         0},  // too long for an answer
        // The kitty graphics protocol's answers: OK to the query is a yes, anything else no.
        {{"\x1b_Gi=19285;OK\x1b\\\x1b[?62;c"}, "", true, false, 0, 0, true},
        {{"\x1b_Gi=19285;OK\x1b\\\x1b[?62;4c"}, "", true, true, 0, 0, true},
        {{"\x1b_Gi=19285;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c"}, "", true, true, 0, 0, false},
        {{"\x1b_Gi=7;OK\x1b\\"}, "", false, false, 0, 0, false},         // another image's
        {{"\x1b_Gi=192850;OK\x1b\\"}, "", false, false, 0, 0, false},    // a longer id
        {{"\x1b_Gp=1,i=19285;OK\x1b\\"}, "", false, false, 0, 0, true},  // keys in any order
        {{"\x1b_Gi=19285;OKAY\x1b\\"}, "", false, false, 0, 0, false},
        {{"a\x1b_Gi=192", "85;O", "K\x1b", "\\b"}, "ab", false, false, 0, 0, true},  // split
        {{"\x1b_", "x"}, "\x1b_x", false, false, 0, 0, false},                       // Alt-_, x
        {{"\x1b_Gi=19285\x03;OK\x1b\\"},
         "\x1b_Gi=19285\x03;OK\x1b\\",
         false,
         false,
         0,
         0,
         false},  // Ctrl-C is in no answer
        {{"\x1b_Gi=19285;OK\x1bx"}, "\x1b_Gi=19285;OK\x1bx", false, false, 0, 0, false},
        {{"\x1b_G" + std::string(300, 'x') + "\x1b\\"},
         "",
         false,
         false,
         0,
         0},  // too long to hold, and no key: discarded
    };
    for (const Case& c : cases) {
        TerminalReplyFilter filter;
        std::string ordinary;
        for (const std::string& chunk : c.chunks) {
            ordinary += filter.take(chunk);
        }
        ordinary += filter.release();
        EXPECT_EQ(ordinary, c.ordinary) << c.chunks.front();
        EXPECT_EQ(filter.replies().attributesAnswered, c.answered) << c.chunks.front();
        EXPECT_EQ(filter.replies().sixel, c.sixel) << c.chunks.front();
        EXPECT_EQ(filter.replies().cellWidth, c.cellWidth) << c.chunks.front();
        EXPECT_EQ(filter.replies().cellHeight, c.cellHeight) << c.chunks.front();
        EXPECT_EQ(filter.replies().kittyGraphics, c.kitty) << c.chunks.front();
    }
}

// An answer of the kitty graphics protocol longer than the filter holds is still an answer,
// not keys: its rest is discarded up to its ESC \ (or the next ESC, which begins input
// again), or until it is released because nothing more of it came; a Ctrl-C in it goes on.
TEST(TerminalReplies, AnAnswerTooLongToHoldIsDiscardedToItsEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::string ordinary;
        bool answered = false;
    };
    const std::string error = "\x1b_Gi=19285;EINVAL:" + std::string(300, 'y');
    const std::string endless = "\x1b_G" + std::string(5000, 'x');
    // clang-format off
    const Case cases[] = {
        {"an error message of 300 letters, keys after it", {error + "\x1b\\ab"}, "ab"},
        {"the same over many reads", {error.substr(0, 100), error.substr(100, 150),
                                      error.substr(250) + "\x1b", "\\ab"}, "ab"},
        {"the attributes answer after it", {error + "\x1b\\\x1b[?62;4c"}, "", true},
        {"ended by the next ESC: an arrow", {error + "\x1b[A"}, "\x1b[A"},
        {"ended by the next ESC: Alt-Q", {error + "\x1bq"}, "\x1bq"},
        {"an ESC at the very end", {error + "\x1b"}, "\x1b"},
        {"a Ctrl-C inside it", {error + "y\x03y\x1b\\z"}, "\x03z"},
        {"other control bytes inside it", {error + "\r\n\t\x1b\\"}, ""},
        {"an endless one, released", {endless, endless.substr(3)}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalReplyFilter filter;
        std::string ordinary;
        for (const std::string& chunk : c.chunks) {
            ordinary += filter.take(chunk);
        }
        ordinary += filter.release();
        EXPECT_EQ(ordinary, c.ordinary);
        EXPECT_FALSE(filter.replies().kittyGraphics);
        EXPECT_EQ(filter.replies().attributesAnswered, c.answered);
        EXPECT_FALSE(filter.holding());
        EXPECT_EQ(filter.take("k"), "k") << "after the answer, keys are keys";
    }
}

TEST(TerminalReplies, HoldsWhatMayStillBeAnAnswer) {
    TerminalReplyFilter filter;
    EXPECT_EQ(filter.take("\x1b[?6"), "");
    EXPECT_TRUE(filter.holding());
    EXPECT_EQ(filter.release(), "\x1b[?6");
    EXPECT_FALSE(filter.holding());
    EXPECT_EQ(filter.take("x"), "x");
    EXPECT_FALSE(filter.holding());
}

}  // namespace
}  // namespace kavren::test
