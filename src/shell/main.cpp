// The program's entry: sets up the terminal, runs the program on it, gives the terminal
// back and is the one place that exits.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "base/clock.h"
#include "base/program_end.h"
#include "console/console.h"
#include "console/terminal_device.h"
#include "shell/run_program.h"

int main() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "kavren: standard input and output must be a terminal\n");
        return kavren::ExitRefused;
    }
    std::setlocale(LC_ALL, "");

    kavren::ProgramOutcome outcome;
    try {
        kavren::TerminalDevice device;
        kavren::Console console(device);
        kavren::SystemClock clock;
        outcome = kavren::runProgram(console, clock);
        console.flush();
        device.restore();
    } catch (const kavren::ProgramEnd& end) {
        outcome.exitCode = end.exitCode;  // a signal while the terminal was being given back
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kavren: %s\n", failure.what());
        return kavren::ExitRefused;
    }
    if (!outcome.report.empty()) {
        std::fputs(outcome.report.c_str(), stdout);
        std::fflush(stdout);
    }
    return outcome.exitCode & 0xFF;
}
