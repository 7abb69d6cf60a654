#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "base/program_signals.h"
#include "data/files.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class InterruptedFiles : public test::InTemporaryDirectory {};

// Only regular files are data files: a FIFO is refused at once rather than waited for.
TEST_F(InterruptedFiles, AFifoIsNoInputFileAndIsNotWaitedFor) {
    ASSERT_EQ(::mkfifo("PIPE.DAT", 0666), 0);
    InputFile file;
    EXPECT_EQ(file.open("pipe.dat"), ENXIO);
    EXPECT_FALSE(file.isOpen());
    OutputFile output;
    EXPECT_EQ(output.create("PIPE.DAT"), ENXIO) << "no reader: the open would wait";
}

// A write that blocks (here to a FIFO whose reader takes nothing) and that a signal ending
// the program interrupts gives up with EINTR instead of being tried again, so that the
// program can end at once.
TEST_F(InterruptedFiles, AWriteInterruptedByAnEndingSignalIsNotTriedAgain) {
    ASSERT_EQ(::mkfifo("PIPE.DAT", 0666), 0);
    const int reader = ::open("PIPE.DAT", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    installSignalHandlers();
    OutputFile output;
    ASSERT_EQ(output.create("PIPE.DAT"), 0);

    // SIGALRM every 10 ms until the write gives up: one of them comes while it blocks.
    timer_t timer;
    struct sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    struct itimerspec every {};
    every.it_value.tv_nsec = 10'000'000;
    every.it_interval.tv_nsec = 10'000'000;
    ASSERT_EQ(::timer_settime(timer, 0, &every, nullptr), 0);

    const std::string bytes(1 << 20, 'x');  // far more than a pipe holds
    int result = output.write(bytes);
    if (result == 0) {
        result = output.flush();
    }
    ::timer_delete(timer);
    EXPECT_EQ(result, EINTR);
    EXPECT_EQ(takePendingSignal(), SIGALRM);
    while (takePendingSignal() != 0) {
    }
    std::signal(SIGALRM, SIG_DFL);
    ::close(reader);
}

}  // namespace
}  // namespace kavren::test
