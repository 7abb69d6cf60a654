#include "terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "console/keys.h"

namespace kavren::test {
namespace {

constexpr KeyTime EscapeDelay = 25;

// The terminal's input on a pipe, with a clock the test sets: bytes are written to the
// pipe, then read at the time given.
class PipeInput {
  public:
    PipeInput() {
        EXPECT_EQ(::pipe(ends_), 0);
        input_.emplace(ends_[0], KeySequences{}, LocaleCharset::utf8(), EscapeDelay,
                       [this] { return now_; });
    }
    PipeInput(const PipeInput&) = delete;
    PipeInput& operator=(const PipeInput&) = delete;
    ~PipeInput() {
        input_.reset();
        ::close(ends_[0]);
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
        }
    }

    // Writes `bytes`, then reads at `at` without waiting; gives the refused keys' count.
    int readAt(KeyTime at, const std::string& bytes, bool keepKeys = true) {
        if (!bytes.empty()) {
            EXPECT_EQ(::write(ends_[1], bytes.data(), bytes.size()),
                      static_cast<ssize_t>(bytes.size()));
        }
        now_ = at;
        return input_->read(0, keepKeys);
    }

    std::vector<KeyPress> queuedKeys() {
        std::vector<KeyPress> keys;
        while (const std::optional<KeyPress> press = input_->takeKey()) {
            keys.push_back(*press);
        }
        return keys;
    }

    void closeWritingEnd() {
        ::close(ends_[1]);
        ends_[1] = -1;
    }

    TerminalInput& input() { return *input_; }

  private:
    int ends_[2] = {-1, -1};
    KeyTime now_ = 0;
    std::optional<TerminalInput> input_;
};

class TerminalInputOnAPipe : public ::testing::Test, public PipeInput {};

KeyPress key(std::uint8_t code) {
    return KeyPress{false, code};
}
KeyPress ext(std::uint8_t scanCode) {
    return KeyPress{true, scanCode};
}

struct Chunk {
    KeyTime at = 0;
    std::string bytes;
    bool keepKeys = true;
};

struct PipeCase {
    const char* what;
    std::vector<Chunk> chunks;
    std::vector<KeyPress> keys;
    int refused = 0;
    bool brokenIn = false;
};

// clang-format off
const PipeCase PipeCases[] = {
    {"plain letters", {{0, "ab"}}, {key('a'), key('b')}},
    {"a cursor key", {{0, "\x1b[A"}}, {ext(ScanCode::Up)}},
    {"a cursor key over two reads", {{0, "\x1b["}, {5, "A"}}, {ext(ScanCode::Up)}},
    {"Esc alone, once the escape delay is over", {{0, "\x1b"}, {24, ""}, {25, ""}},
     {key(KeyCode::Escape)}},
    {"Esc and a letter within the delay: Alt", {{0, "\x1b"}, {10, "q"}}, {ext(ScanCode::AltQ)}},
    {"Esc and a letter after the delay: two keys", {{0, "\x1b"}, {25, ""}, {26, "q"}},
     {key(KeyCode::Escape), key('q')}},
    {"Ctrl-C is a key and the break", {{0, "x\x03"}}, {key('x'), key(KeyCode::CtrlC)}, 0, true},
    {"keys not kept are dropped, Ctrl-C is not", {{0, "a\x03" "b", false}},
     {key(KeyCode::CtrlC)}, 0, true},
    {"a byte that is no character is refused", {{0, "\xff"}, {100, ""}}, {}, 1},
};
// clang-format on

TEST(TerminalInput, BytesOnAPipeBecomeKeys) {
    for (const PipeCase& c : PipeCases) {
        SCOPED_TRACE(c.what);
        PipeInput pipe;
        int refused = 0;
        for (const Chunk& chunk : c.chunks) {
            refused += pipe.readAt(chunk.at, chunk.bytes, chunk.keepKeys);
        }
        EXPECT_EQ(pipe.queuedKeys(), c.keys);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(pipe.input().takeBreak(), c.brokenIn);
        EXPECT_FALSE(pipe.input().breakSeen());
        EXPECT_FALSE(pipe.input().deadline().has_value());  // nothing is left held
    }
}

TEST_F(TerminalInputOnAPipe, AnEscIsHeldUntilTheEscapeDelayIsOver) {
    readAt(100, "\x1b");
    EXPECT_FALSE(input().keyQueued());
    EXPECT_EQ(input().deadline(), 100 + EscapeDelay);
    readAt(100 + EscapeDelay - 1, "");
    EXPECT_FALSE(input().keyQueued());
    readAt(100 + EscapeDelay, "");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{key(KeyCode::Escape)}));
    EXPECT_FALSE(input().deadline().has_value());
}

TEST_F(TerminalInputOnAPipe, RepliesAreTakenOutAndTheKeysAroundThemStay) {
    input().awaitReplies();
    EXPECT_TRUE(input().awaitingReplies());
    readAt(0, "x\x1b[6;16;8t\x1b[?6");
    EXPECT_TRUE(input().awaitingReplies());
    readAt(5, "2;4cy");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{key('x'), key('y')}));
    EXPECT_TRUE(input().replies().attributesAnswered);
    EXPECT_TRUE(input().replies().sixel);
    EXPECT_EQ(input().replies().cellWidth, 8);
    EXPECT_EQ(input().replies().cellHeight, 16);
    // The attributes answer ends the replies: the same bytes now are keys.
    EXPECT_FALSE(input().awaitingReplies());
    readAt(10, "\x1b[A");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{ext(ScanCode::Up)}));
}

TEST_F(TerminalInputOnAPipe, BytesThatOnlyBeganAReplyAreGivenBackAsKeys) {
    input().awaitReplies();
    readAt(0, "\x1b[");
    EXPECT_FALSE(input().keyQueued());
    ASSERT_TRUE(input().deadline().has_value());  // a read must come to give them up
    readAt(*input().deadline(), "A");
    readAt(1000, "");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{ext(ScanCode::Up)}));
    EXPECT_TRUE(input().awaitingReplies());  // still waiting for the answer itself
}

TEST_F(TerminalInputOnAPipe, ATerminalThatNeverAnswersIsNoLongerWaitedFor) {
    input().awaitReplies();
    readAt(5000, "");
    EXPECT_TRUE(input().awaitingReplies());
    readAt(5001, "");
    EXPECT_FALSE(input().awaitingReplies());
    EXPECT_FALSE(input().replies().attributesAnswered);
}

// A kitty graphics answer longer than any key (an error message of 300 letters) never
// reaches the program as keys; the keys typed after it do.
TEST_F(TerminalInputOnAPipe, ALongAnswerNeverBecomesKeys) {
    input().awaitReplies();
    readAt(0, "\x1b_Gi=19285;EINVAL:" + std::string(300, 'y') + "\x1b\\");
    readAt(10, "\x1b[?62;c");
    readAt(20, "ab");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{key('a'), key('b')}));
    EXPECT_FALSE(input().awaitingReplies());
    EXPECT_FALSE(input().replies().kittyGraphics);
}

// One that never ends is discarded while it lasts, past the time the answers are waited for
// too; once nothing more of it comes, keys are keys. A Ctrl-C inside it is the break.
TEST_F(TerminalInputOnAPipe, AnEndlessAnswerIsDiscardedWhileItLasts) {
    input().awaitReplies();
    readAt(0, "\x1b_G");
    KeyTime at = 0;
    for (; at <= 6000; at += 50) {
        readAt(at, std::string(200, 'x') + (at == 3000 ? "\x03" : ""));
    }
    EXPECT_TRUE(input().awaitingReplies()) << "still discarding after the time for answers";
    ASSERT_TRUE(input().deadline().has_value());
    const KeyTime pause = *input().deadline();  // nothing more of it has come by then
    readAt(pause, "");
    readAt(pause + 1, "k");
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{key(KeyCode::CtrlC), key('k')}));
    EXPECT_TRUE(input().takeBreak());
    EXPECT_FALSE(input().awaitingReplies());
}

TEST_F(TerminalInputOnAPipe, TheEndOfTheInputEndsTheProgramAsAHangUp) {
    readAt(0, "a");
    closeWritingEnd();
    try {
        readAt(1, "");
        ADD_FAILURE() << "no end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 128 + SIGHUP);
    }
    EXPECT_EQ(queuedKeys(), (std::vector<KeyPress>{key('a')}));
}

}  // namespace
}  // namespace kavren::test
