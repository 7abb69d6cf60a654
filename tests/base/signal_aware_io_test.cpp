#include "base/signal_aware_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "base/program_signals.h"

namespace kavren {
namespace {

// The two ends of a pipe, closed at the end.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        for (int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    void closeEnd(int which) {
        ::close(ends[which]);
        ends[which] = -1;
    }
    int ends[2] = {-1, -1};
};

// A pipe whose reader is gone: the output says the system's reason when flushed, and keeps it
// for what comes after.
template <typename Output>
void expectTheReasonOnceTheReaderIsGone() {
    std::signal(SIGPIPE, SIG_IGN);
    Pipe pipe;
    pipe.closeEnd(0);
    Output out(pipe.ends[1]);
    out.put("lost");
    EXPECT_EQ(out.flush(), EPIPE);
    out.put("more");
    EXPECT_EQ(out.flush(), EPIPE);
    if constexpr (requires { out.error(); }) {
        EXPECT_EQ(out.error(), EPIPE);
    }
}

class SignalAwareIo : public ::testing::Test {
  protected:
    void SetUp() override { installSignalHandlers(); }
    void TearDown() override {
        while (takePendingSignal() != 0) {
        }
        std::signal(SIGUSR1, SIG_DFL);
    }
};

// A signal recorded before a read or a write ends it at once: nothing is written, nothing
// is waited for.
TEST_F(SignalAwareIo, ARecordedSignalEndsReadsAndWritesAtOnce) {
    Pipe pipe;
    std::raise(SIGUSR1);
    EXPECT_EQ(writeGivingWay(pipe.ends[1], "bytes"), EINTR);
    EXPECT_EQ(waitUntilReady(pipe.ends[0], POLLIN), EINTR);
    char buffer[16];
    int error = 0;
    EXPECT_EQ(readGivingWay(pipe.ends[0], buffer, sizeof buffer, error), -1);
    EXPECT_EQ(error, EINTR);
    ::fcntl(pipe.ends[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(::read(pipe.ends[0], buffer, sizeof buffer), -1) << "something was written";
}

// A write to a pipe that is full never blocks: it writes what the pipe takes and waits for
// more in ppoll, which a signal ends (here one sent by a child while the write waits).
TEST_F(SignalAwareIo, AWriteToAFullPipeEndsWhenASignalComes) {
    Pipe pipe;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::usleep(100'000);  // a moment, so that the write is waiting by then (or not: the same)
        ::kill(parent, SIGUSR1);
        ::_exit(0);
    }
    const std::string bytes(1 << 20, 'x');  // far more than a pipe holds
    EXPECT_EQ(writeGivingWay(pipe.ends[1], bytes), EINTR);
    EXPECT_EQ(pendingSignal(), SIGUSR1);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// Through the buffered output: what is written arrives whole once flushed; a reader gone
// stops the writing with the system's reason.
TEST_F(SignalAwareIo, TheBufferedOutputWritesEverythingOrSaysWhyNot) {
    {
        Pipe pipe;
        DescriptorOutput out(pipe.ends[1]);
        out.put("line one\n");
        out.put(std::string(1000, 'y'));
        EXPECT_EQ(out.flush(), 0);
        EXPECT_EQ(out.error(), 0);
        std::string got(1009, '\0');
        EXPECT_EQ(::read(pipe.ends[0], got.data(), got.size()), 1009);
        EXPECT_EQ(got, "line one\n" + std::string(1000, 'y'));
    }
    expectTheReasonOnceTheReaderIsGone<DescriptorOutput>();
}

// Pieces held, then pieces long enough to be written straight from where they are, in any
// mix: the file gets every byte in order; a long piece that cannot be written fails the
// output as a short one does.
TEST_F(SignalAwareIo, TheBufferedOutputKeepsTheOrderOfShortAndLongPieces) {
    const std::vector<std::vector<std::size_t>> cases = {
        {10, 200000, 10}, {70000}, {65535, 1}, {1, 65535, 65536, 3}, {300000, 300000}};
    for (const std::vector<std::size_t>& sizes : cases) {
        char name[] = "/tmp/kavren-descriptor-output-XXXXXX";
        const int descriptor = ::mkstemp(name);
        ASSERT_GE(descriptor, 0);
        ::unlink(name);
        std::string expected;
        {
            DescriptorOutput out(descriptor);
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const std::string piece(sizes[i], static_cast<char>('a' + i));
                out.put(piece);
                expected += piece;
            }
            EXPECT_EQ(out.flush(), 0);
            EXPECT_EQ(out.error(), 0);
        }
        std::string got(expected.size() + 1, '\0');
        EXPECT_EQ(::pread(descriptor, got.data(), got.size(), 0),
                  static_cast<ssize_t>(expected.size()));
        got.resize(expected.size());
        EXPECT_TRUE(got == expected)
            << "pieces of " << sizes.size() << ", the first " << sizes.front() << " bytes";
        ::close(descriptor);
    }
    std::signal(SIGPIPE, SIG_IGN);
    Pipe pipe;
    pipe.closeEnd(0);
    DescriptorOutput out(pipe.ends[1]);
    out.put(std::string(100000, 'x'));
    EXPECT_EQ(out.flush(), EPIPE);
    EXPECT_EQ(out.error(), EPIPE);
}

// What is still held when the buffered output ends is written then.
TEST_F(SignalAwareIo, TheBufferedOutputWritesWhatItHoldsAtItsEnd) {
    Pipe pipe;
    {
        DescriptorOutput out(pipe.ends[1]);
        out.put("held");
    }
    std::string got(5, '\0');
    EXPECT_EQ(::read(pipe.ends[0], got.data(), got.size()), 4);
    EXPECT_EQ(got.substr(0, 4), "held");
}

// The unbuffered output, as standard error: each piece is in the pipe as soon as it is put,
// even after a signal was recorded (the program's last lines are still said); a reader gone
// stops it with the system's reason, which stays for what comes after.
TEST_F(SignalAwareIo, TheUnbufferedOutputWritesEachPieceAtOnce) {
    {
        Pipe pipe;
        // Nothing waited for: a piece not written yet reads as none.
        ASSERT_EQ(::fcntl(pipe.ends[0], F_SETFL, O_NONBLOCK), 0);
        UnbufferedOutput out(pipe.ends[1]);
        std::string got(16, '\0');
        out.put("first\n");
        EXPECT_EQ(::read(pipe.ends[0], got.data(), got.size()), 6);
        EXPECT_EQ(got.substr(0, 6), "first\n");
        std::raise(SIGUSR1);
        out.put("after a signal\n");
        EXPECT_EQ(::read(pipe.ends[0], got.data(), got.size()), 15);
        EXPECT_EQ(got.substr(0, 15), "after a signal\n");
        EXPECT_EQ(out.flush(), 0);
    }
    expectTheReasonOnceTheReaderIsGone<UnbufferedOutput>();
}

// A message to a pipe whose reader reads nothing waits only until a signal that ends the
// program comes (here one sent by a child once the pipe is full, so while the write waits);
// the rest is dropped.
TEST_F(SignalAwareIo, TheUnbufferedOutputToAFullPipeEndsWhenASignalComes) {
    Pipe pipe;
    const int capacity = ::fcntl(pipe.ends[0], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int held = 0; held < capacity;) {
            ::usleep(1000);
            if (::ioctl(pipe.ends[0], FIONREAD, &held) != 0) {
                ::_exit(1);
            }
        }
        ::kill(parent, SIGUSR1);
        ::_exit(0);
    }
    UnbufferedOutput out(pipe.ends[1]);
    out.put(std::string(1 << 20, 'x'));  // far more than a pipe holds
    EXPECT_EQ(out.flush(), EINTR);
    EXPECT_EQ(pendingSignal(), SIGUSR1);
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace
}  // namespace kavren
