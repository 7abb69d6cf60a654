/*
 * Raises real signals in the test process and checks how they are recorded, ordered and turned
 * into an exit code. The handlers must be installed before anything is raised, since the default
 * action of a signal such as SIGTERM would end the test run. Recorded signals outlive a test case,
 * so each test first drains what is there and each case clears up after itself.
 */
#include "base/program_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "base/program_end.h"

namespace kavren::test {
namespace {

// Takes every ending signal in the order the program would act on them (at most one of
// each number: a signal that stays recorded after it was taken shows as a repeat).
std::vector<int> takeAllEnding() {
    std::vector<int> taken;
    for (int i = 0; i < 65; ++i) {
        const int signal = takePendingSignal();
        if (signal == 0) {
            break;
        }
        taken.push_back(signal);
    }
    return taken;
}

void clearTerminalSignals() {
    for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH}) {
        takeSignal(signal);
    }
}

TEST(ProgramSignals, EndingSignalsComeLowestFirstAndTerminalOnesApart) {
    installSignalHandlers();
    recordTerminalSignals();
    takeAllEnding();
    clearTerminalSignals();
    struct Case {
        std::vector<int> raised;
        std::vector<int> ending;  // in the order they are taken
        bool resized;             // SIGWINCH stays recorded apart from them
    };
    const Case cases[] = {
        {{}, {}, false},
        {{SIGTERM}, {SIGTERM}, false},
        {{SIGHUP}, {SIGHUP}, false},
        {{SIGUSR2, SIGHUP, SIGRTMIN + 3}, {SIGHUP, SIGUSR2, SIGRTMIN + 3}, false},
        {{SIGRTMAX}, {SIGRTMAX}, false},
        {{SIGRTMAX, SIGINT, SIGPWR}, {SIGINT, SIGPWR, SIGRTMAX}, false},
        {{SIGWINCH}, {}, true},
        {{SIGWINCH, SIGQUIT, SIGTSTP}, {SIGQUIT}, true},
    };
    for (const Case& c : cases) {
        for (const int signal : c.raised) {
            std::raise(signal);
        }
        // The order of these checks matters: signalRecorded and pendingSignal are asked while
        // everything is still recorded, and only then does takeAllEnding empty the ending signals.
        EXPECT_EQ(signalRecorded(), !c.raised.empty());
        EXPECT_EQ(pendingSignal(), c.ending.empty() ? 0 : c.ending.front());
        EXPECT_EQ(takeAllEnding(), c.ending);
        EXPECT_EQ(pendingSignal(), 0);
        EXPECT_EQ(takeSignal(SIGWINCH), c.resized);
        // In the last case SIGTSTP is still recorded here, as takeAllEnding leaves it alone;
        // without this call the next check would fail.
        clearTerminalSignals();
        EXPECT_FALSE(signalRecorded());
    }
}

TEST(ProgramSignals, StopOnRecordedSignalEndsWithTheSignalsExitCode) {
    installSignalHandlers();
    takeAllEnding();
    EXPECT_NO_THROW(stopOnRecordedSignal());
    struct Case {
        int signal;
        int exitCode;
    };
    // SIGINT has an exit code of its own, 255; the others give 128 plus their number, so SIGTERM
    // (15) gives 143.
    for (const Case& c :
         {Case{SIGINT, 255}, Case{SIGTERM, 128 + SIGTERM}, Case{SIGRTMAX, 128 + SIGRTMAX}}) {
        // raise returns only after the handler has run, so the signal is already recorded at the
        // next line.
        std::raise(c.signal);
        try {
            stopOnRecordedSignal();
            ADD_FAILURE() << "no end after signal " << c.signal;
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, c.exitCode) << c.signal;
        }
        takeAllEnding();
    }
}

}  // namespace
}  // namespace kavren::test
