// The terminal library loaded at run time: its table works as the library does, a library
// that is missing or is not the terminal library is refused with the loader's reason, and a
// device whose library cannot be loaded leaves the terminal as it found it.
#include "terminal/curses_library.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "terminal/terminal_device.h"

namespace kavren::test {
namespace {

// The library's terminfo part, through the table: a description read, a capability found,
// its parameters put in, a number read, the description let go.
TEST(CursesLibrary, TheTableReachesTheLibraryAndTerminfo) {
    const CursesLibrary curses = loadCursesLibrary(CursesSoname);
    int error = 0;
    if (curses.setupterm("xterm-256color", STDERR_FILENO, &error) != OK) {
        GTEST_SKIP() << "no terminfo entry for xterm-256color";
    }
    ASSERT_NE(*curses.cur_term, nullptr);
    const char* cursorAddress = curses.capability("cup");
    ASSERT_NE(cursorAddress, nullptr);
    EXPECT_STREQ(curses.tiparm(cursorAddress, 2, 3), "\x1b[3;4H");
    EXPECT_EQ(curses.tigetnum("colors"), 256);
    EXPECT_EQ(curses.capability("no-such-capability"), nullptr);
    EXPECT_EQ(curses.capability("colors"), nullptr);  // a number, not a string
    curses.del_curterm(*curses.cur_term);
}

std::string refusalOf(const std::string& soname) {
    try {
        loadCursesLibrary(soname);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(loaded)";
}

// A library that cannot be opened, and one that opens but is not the whole terminal library
// (terminfo's alone has no newterm): each refused with its name and the loader's reason.
TEST(CursesLibrary, RefusesAMissingLibraryAndOneThatLacksANameWithTheReason) {
    struct Case {
        const char* soname;
        const char* reason;  // a part of what the dynamic loader says
    };
    const Case cases[] = {
        {"libkavren-no-such-library.so.6", "cannot open shared object file"},
        {"libtinfo.so.6", "undefined symbol: newterm"},
    };
    for (const Case& row : cases) {
        const std::string refusal = refusalOf(row.soname);
        EXPECT_TRUE(refusal.starts_with(std::string("cannot load the terminal library ") +
                                        row.soname + ": "))
            << refusal;
        EXPECT_NE(refusal.find(row.reason), std::string::npos) << refusal;
        // The reason is the loader's own for this library, not one left by an earlier call.
        EXPECT_NE(refusal.find(row.soname, refusal.find(": ")), std::string::npos) << refusal;
    }
}

bool sameModes(const struct termios& a, const struct termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// In the child, on the pseudo-terminal: a device made with a library that is missing. Reports
// on `report` the refusal's text, then whether the terminal's modes, its window and the
// signals' handling are what they were. Standard output is the terminal: nothing of the
// device may reach it.
[[noreturn]] void refuseOnPty(const char* soname, int report) {
    setenv("TERM", "xterm-256color", 1);
    struct termios modesBefore {};
    struct termios modesAfter {};
    struct sigaction signalsBefore[3] = {};
    const int watched[3] = {SIGINT, SIGTSTP, SIGWINCH};
    tcgetattr(STDIN_FILENO, &modesBefore);
    for (int i = 0; i < 3; ++i) {
        sigaction(watched[i], nullptr, &signalsBefore[i]);
    }
    std::string line;
    try {
        TerminalDevice device(soname);
        line = "made\n";
    } catch (const std::runtime_error& failure) {
        line = std::string(failure.what()) + "\n";
    }
    tcgetattr(STDIN_FILENO, &modesAfter);
    line += sameModes(modesBefore, modesAfter) ? "modes kept\n" : "modes changed\n";
    for (int i = 0; i < 3; ++i) {
        struct sigaction now {};
        sigaction(watched[i], nullptr, &now);
        if (now.sa_handler != signalsBefore[i].sa_handler) {
            line += "handler of " + std::to_string(watched[i]) + " changed\n";
        }
    }
    const bool written =
        write(report, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    _exit(written ? 0 : 4);
}

TEST(CursesLibrary, ADeviceWithoutItsLibraryLeavesTheTerminalUntouched) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(child, 0) << "no pseudo-terminal";
    if (child == 0) {
        close(pipeEnds[0]);
        refuseOnPty("libkavren-no-such-library.so.6", pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string output;
    std::string report;
    bool outputClosed = false, reportClosed = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(outputClosed && reportClosed) && std::chrono::steady_clock::now() < giveUp) {
        struct pollfd fds[2] = {{master, POLLIN, 0}, {pipeEnds[0], POLLIN, 0}};
        if (poll(fds, 2, 20) < 0) {
            continue;
        }
        char buffer[4096];
        if (!outputClosed && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, static_cast<std::size_t>(n));
            } else {
                outputClosed = true;
            }
        }
        if (!reportClosed && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
            if (n > 0) {
                report.append(buffer, static_cast<std::size_t>(n));
            } else {
                reportClosed = true;
            }
        }
    }
    if (!(outputClosed && reportClosed)) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    const std::string refusal =
        "cannot load the terminal library libkavren-no-such-library.so.6: "
        "libkavren-no-such-library.so.6: cannot open shared object file";
    EXPECT_TRUE(report.starts_with(refusal)) << report;
    EXPECT_NE(report.find("\nmodes kept\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("handler of"), std::string::npos) << report;
    EXPECT_EQ(output, "") << "the device wrote to the terminal";
}

}  // namespace
}  // namespace kavren::test
