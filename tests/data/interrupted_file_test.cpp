#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "data/files.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class InterruptedFiles : public test::InTemporaryDirectory {};

// SIGALRM every 10 ms while it lives, so that one comes while a call waits.
class RepeatedAlarm {
  public:
    RepeatedAlarm() {
        struct sigevent event {};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        ::timer_create(CLOCK_MONOTONIC, &event, &timer_);
        struct itimerspec every {};
        every.it_value.tv_nsec = 10'000'000;
        every.it_interval.tv_nsec = 10'000'000;
        ::timer_settime(timer_, 0, &every, nullptr);
    }
    ~RepeatedAlarm() {
        ::timer_delete(timer_);
        while (takePendingSignal() != 0) {
        }
        std::signal(SIGALRM, SIG_DFL);
    }

  private:
    timer_t timer_{};
};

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

    const std::string bytes(1 << 20, 'x');  // far more than a pipe holds
    int result = 0;
    {
        RepeatedAlarm alarm;  // one of them comes while the write blocks
        result = output.write(bytes);
        if (result == 0) {
            result = output.flush();
        }
        EXPECT_EQ(pendingSignal(), SIGALRM);
    }
    EXPECT_EQ(result, EINTR);
    ::close(reader);
}

// The whole of a file that only streams is waited for, and the wait ends when a signal
// that ends the program is recorded: a FIFO that no one writes to, and one whose writer
// sends nothing more.
TEST_F(InterruptedFiles, AWholeFileReadEndsItsWaitWhenASignalIsRecorded) {
    for (bool writerThere : {false, true}) {
        SCOPED_TRACE(writerThere ? "a writer that sends nothing more" : "no writer");
        ASSERT_EQ(::mkfifo("PIPE.CSV", 0666), 0);
        const int writer = writerThere ? ::open("PIPE.CSV", O_RDWR | O_NONBLOCK) : -1;
        if (writerThere) {
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, "a,b\n", 4), 4);
        }
        installSignalHandlers();
        std::string bytes;
        int result = 0;
        {
            RepeatedAlarm alarm;
            result = readWholeFile("pipe.csv", bytes);
            EXPECT_EQ(pendingSignal(), SIGALRM);
        }
        EXPECT_EQ(result, EINTR);
        if (writer >= 0) {
            ::close(writer);
        }
        ::unlink("PIPE.CSV");
    }
}

// A regular file is read whole even with a signal recorded (a save in progress reads the
// old contents so and finishes), unless the read's check stops it; a directory is refused.
TEST_F(InterruptedFiles, AWholeFileReadOfAFileIsStoppedOnlyByItsCheck) {
    const std::string contents(200'000, 'x');  // more than one block
    writeBytes("DATA.DAT", contents);
    std::filesystem::create_directory("FOLDER");
    installSignalHandlers();
    std::raise(SIGALRM);
    std::string bytes;
    EXPECT_EQ(readWholeFile("data.dat", bytes), 0);
    EXPECT_EQ(bytes, contents);
    EXPECT_THROW(readWholeFile("data.dat", bytes, stopOnRecordedSignal), ProgramEnd);
    EXPECT_EQ(readWholeFile("FOLDER", bytes), EISDIR);
    while (takePendingSignal() != 0) {
    }
    std::signal(SIGALRM, SIG_DFL);
}

}  // namespace
}  // namespace kavren::test
