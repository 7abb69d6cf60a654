#include "base/signal_aware_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ostream>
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

// Through the stream buffer: what is written arrives whole; a reader gone fails the stream
// with the system's reason.
TEST_F(SignalAwareIo, TheStreamBufferWritesEverythingOrSaysWhyNot) {
    {
        Pipe pipe;
        DescriptorOutput buffer(pipe.ends[1]);
        std::ostream out(&buffer);
        out << "line one\n" << std::string(1000, 'y') << std::flush;
        EXPECT_TRUE(out);
        EXPECT_EQ(buffer.error(), 0);
        std::string got(1009, '\0');
        EXPECT_EQ(::read(pipe.ends[0], got.data(), got.size()), 1009);
        EXPECT_EQ(got, "line one\n" + std::string(1000, 'y'));
    }
    {
        std::signal(SIGPIPE, SIG_IGN);
        Pipe pipe;
        pipe.closeEnd(0);
        DescriptorOutput buffer(pipe.ends[1]);
        std::ostream out(&buffer);
        out << "lost" << std::flush;
        EXPECT_FALSE(out);
        EXPECT_EQ(buffer.error(), EPIPE);
    }
}

// Pieces held, then pieces long enough to be written straight from where they are, in any
// mix: the file gets every byte in order; a long piece that cannot be written fails the
// stream as a short one does.
TEST_F(SignalAwareIo, TheStreamBufferKeepsTheOrderOfShortAndLongPieces) {
    const std::vector<std::vector<std::size_t>> cases = {
        {10, 200000, 10}, {70000}, {65535, 1}, {1, 65535, 65536, 3}, {300000, 300000}};
    for (const std::vector<std::size_t>& sizes : cases) {
        char name[] = "/tmp/kavren-descriptor-output-XXXXXX";
        const int descriptor = ::mkstemp(name);
        ASSERT_GE(descriptor, 0);
        ::unlink(name);
        std::string expected;
        {
            DescriptorOutput buffer(descriptor);
            std::ostream out(&buffer);
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const std::string piece(sizes[i], static_cast<char>('a' + i));
                out << piece;
                expected += piece;
            }
            out << std::flush;
            EXPECT_TRUE(out);
            EXPECT_EQ(buffer.error(), 0);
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
    DescriptorOutput buffer(pipe.ends[1]);
    std::ostream out(&buffer);
    out << std::string(100000, 'x') << std::flush;
    EXPECT_FALSE(out);
    EXPECT_EQ(buffer.error(), EPIPE);
}

}  // namespace
}  // namespace kavren
