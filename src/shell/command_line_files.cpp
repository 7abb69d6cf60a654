#include "shell/command_line_files.h"

#include <new>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "data/files.h"
#include "shell/run_program.h"
#include "shell/title_screen.h"

namespace kavren {

int refuseOnCommandLine(std::ostream& errors, const std::string& text) {
    errors << printableText(text, LocaleCharset::current()) + "\n" << std::flush;
    return ExitRefused;
}

int commandLineDataFileName(const std::string& given, const LocaleCharset& charset,
                            std::ostream& errors, std::string& dataFileName) {
    if (given.empty()) {
        return refuseOnCommandLine(errors, "kavren: an empty data file name");
    }
    if (given.size() > MaxDataFileNameLength) {
        return refuseOnCommandLine(errors, given + ": a data file name has at most 40 characters");
    }
    // The name as the program types it: its own characters, upper-cased.
    dataFileName = upperCased(programFileName(given, charset));
    return ExitOrderly;
}

int reportingRuntimeErrors(std::ostream& errors, const std::function<int()>& work) {
    try {
        return work();
    } catch (const RuntimeError& error) {
        errors << runtimeErrorReport(error) << std::flush;
        return error.number;
    } catch (const std::bad_alloc&) {
        errors << runtimeErrorReport(RuntimeError{HeapOverflow, "memory", ""}) << std::flush;
        return HeapOverflow;
    }
}

int writeCommandOutput(std::ostream& out, const std::string& text, std::ostream& errors) {
    if (const int signal = pendingSignal()) {
        return exitCodeForSignal(signal);
    }
    out << text << std::flush;
    if (!out) {
        if (const int signal = pendingSignal()) {
            return exitCodeForSignal(signal);
        }
        errors << "kavren: cannot write to standard output\n" << std::flush;
        return ExitRefused;
    }
    return ExitOrderly;
}

}  // namespace kavren
