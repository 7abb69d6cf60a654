// The program's entry: reads the command line; without arguments sets up the terminal,
// runs the program on it, gives the terminal back. It is the one place that exits.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/locale_categories.h"
#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/signal_aware_io.h"
#include "console/console.h"
#include "shell/batch_computation.h"
#include "shell/command_line.h"
#include "shell/command_line_files.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "shell/plot_command.h"
#include "shell/run_in_memory.h"
#include "shell/run_program.h"
#include "shell/total_command.h"
#include "shell/typed_ahead_device.h"
#include "terminal/terminal_device.h"

namespace {

// Text for standard output; a failed write (a full disk, a closed pipe) is an error.
int printOut(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kavren: cannot write to standard output\n");
        return kavren::ExitRefused;
    }
    return kavren::ExitOrderly;
}

// The computation of each file, with no screen and no terminal needed.
int computeWithoutScreen(const std::vector<std::string>& files) {
    kavren::installSignalHandlers();
    kavren::SystemClock clock;
    kavren::UnbufferedOutput errors(STDERR_FILENO);
    return kavren::computeFiles(files, clock, errors) & 0xFF;
}

// A command that writes on standard output (--export, --total), through a buffer that gives
// way to a recorded signal: a reader that never reads holds up nothing.
int onStandardOutput(
    const std::function<int(kavren::TextOutput& out, kavren::TextOutput& errors)>& command) {
    kavren::installSignalHandlers();
    kavren::DescriptorOutput out(STDOUT_FILENO);
    kavren::UnbufferedOutput errors(STDERR_FILENO);
    return command(out, errors) & 0xFF;
}

// A data file made from a table of components.
int importWithoutScreen(const kavren::ImportRequest& request) {
    kavren::installSignalHandlers();
    kavren::UnbufferedOutput errors(STDERR_FILENO);
    return kavren::importDataFile(request, kavren::LocaleCharset::current(), errors) & 0xFF;
}

bool onATerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "kavren: standard input and output must be a terminal\n");
        return false;
    }
    return true;
}

// `run` on a console over the real terminal (with `typedAhead` as keys typed before any
// other), then the terminal given back and the outcome's report below the last screen;
// returns the exit code.
int onTheTerminal(const std::function<kavren::ProgramOutcome(kavren::Console&)>& run,
                  const std::string& typedAhead = {}) {
    kavren::ProgramOutcome outcome;
    try {
        kavren::TerminalDevice terminal;
        kavren::TypedAheadDevice device(terminal, typedAhead);
        kavren::Console console(device, kavren::monotonicMilliseconds);
        outcome = run(console);
        console.flush();
        terminal.restore();
        outcome.report = terminal.overLastScreen(outcome.report);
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

// The total's S-curve and its drivers: on the terminal, or into an SVG file.
int plot(const std::string& file, const std::string& svgFile) {
    if (svgFile.empty()) {
        if (!onATerminal()) {
            return kavren::ExitRefused;
        }
        kavren::takeTheLocale();  // the terminal's character set, before anything is said
    }
    kavren::installSignalHandlers();
    kavren::UnbufferedOutput errors(STDERR_FILENO);
    const kavren::RunInMemory computed = kavren::computeInMemory(file, errors);
    if (!computed.run || computed.run->table.empty()) {
        return computed.exitCode & 0xFF;  // said on standard error, "No Components" included
    }
    const kavren::PlotData data = kavren::plotDataOf(*computed.run);
    if (!svgFile.empty()) {
        try {
            return kavren::reportingRuntimeErrors(
                       errors, [&] { return kavren::writePlotSvgFile(svgFile, data, errors); }) &
                   0xFF;
        } catch (const kavren::ProgramEnd& end) {
            return end.exitCode & 0xFF;  // a signal: nothing written
        }
    }
    return onTheTerminal([&](kavren::Console& console) {
        try {
            return kavren::ProgramOutcome{
                kavren::ExitOrderly,
                kavren::showPlot(console, data, kavren::LocaleCharset::current())};
        } catch (const kavren::ProgramEnd& end) {
            return kavren::ProgramOutcome{end.exitCode, end.note};  // Ctrl-Break or a signal
        }
    });
}

// The interactive program; with a name, as if it had been typed at the title screen.
int runInteractive(const std::vector<std::string>& files) {
    if (!onATerminal()) {
        return kavren::ExitRefused;
    }
    kavren::takeTheLocale();  // the terminal's character set, before the terminal is set up
    return onTheTerminal(
        [](kavren::Console& console) {
            kavren::SystemClock clock;
            return kavren::runProgram(console, clock);
        },
        files.empty() ? std::string() : kavren::titleScreenKeys(files.front()));
}

}  // namespace

int main(int argc, char* argv[]) {
    using Action = kavren::CommandLine::Action;
    const kavren::CommandLine line =
        kavren::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // The locale is read only where a run needs it: its character set for a name or a text
    // beyond ASCII, its language for a system error text (the terminal takes both at once).
    if (line.action != Action::Help && line.action != Action::Version &&
        line.action != Action::Mistake) {
        kavren::takeTheLocaleWhenNeeded();
    }
    switch (line.action) {
        case Action::Help:
            return printOut(kavren::helpText());
        case Action::Version:
            return printOut(kavren::versionText(KAVREN_VERSION));
        case Action::Mistake:
            std::fprintf(stderr, "kavren: %s\n%s", line.problem.c_str(),
                         line.hint ? kavren::tryHelpText().c_str() : "");
            return kavren::ExitUsage;
        case Action::Compute:
            return computeWithoutScreen(line.files);
        case Action::Export:
            return onStandardOutput([&](kavren::TextOutput& out, kavren::TextOutput& errors) {
                return kavren::exportDataFile(line.files.front(), line.format, out, errors);
            });
        case Action::Import:
            return importWithoutScreen(line.import);
        case Action::Plot:
            return plot(line.files.front(), line.svgFile);
        case Action::Total:
            return onStandardOutput([&](kavren::TextOutput& out, kavren::TextOutput& errors) {
                return kavren::totalDataFile(line.files.front(), line.total, out, errors);
            });
        case Action::Interactive:
            break;
    }
    return runInteractive(line.files);
}
