// The program's entry: sets up the terminal, runs the title screen and the main
// menu, and is the one place that ends the program.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "compute/run_computation.h"
#include "console/console.h"
#include "console/terminal_device.h"
#include "editor/run_editor.h"
#include "shell/clock.h"
#include "shell/number_text.h"
#include "shell/program_end.h"
#include "shell/startup.h"

namespace {

void reportRuntimeError(const kavren::RuntimeError& error) {
    std::string report = "Runtime error " + kavren::wholeNumberText(error.number, 0) + " at " +
                         (error.location.empty() ? "KAVREN" : error.location) + ".\n";
    if (!error.detail.empty()) {
        report += error.detail + "\n";
    }
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "kavren: standard input and output must be a terminal\n");
        return 1;
    }
    std::setlocale(LC_ALL, "");

    int exitCode = 0;
    std::optional<kavren::RuntimeError> error;
    try {
        kavren::TerminalDevice device;
        kavren::Console console(device);
        kavren::SystemClock clock;
        kavren::MenuActions actions{
            [](kavren::Console& c, const std::string& name) { kavren::runEditor(c, name); },
            [&clock](kavren::Console& c, const std::string& name) {
                kavren::runComputation(c, clock, name);
            }};
        try {
            kavren::runTitleAndMenu(console, actions);
        } catch (const kavren::ProgramEnd& end) {
            exitCode = end.exitCode;
        } catch (const kavren::RuntimeError& failure) {
            error = failure;
            exitCode = failure.number;
        } catch (const std::bad_alloc&) {
            error = kavren::RuntimeError{kavren::HeapOverflow, "memory", ""};
            exitCode = kavren::HeapOverflow;
        }
        console.flush();
        device.restore();
    } catch (const kavren::ProgramEnd& end) {
        exitCode = end.exitCode;  // a signal while the terminal was being given back
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kavren: %s\n", failure.what());
        return 1;
    }
    if (error) {
        reportRuntimeError(*error);
    }
    return exitCode & 0xFF;
}
