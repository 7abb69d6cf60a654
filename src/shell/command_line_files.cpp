/*
 * Helpers for commands that run without a screen: they check a data file name, turn run-time
 * errors into exit codes and write a command's output. Messages go to the `errors` output passed
 * in, and each function reports its outcome as an exit code, ExitOrderly meaning that the caller
 * may go on.
 */
#include "shell/command_line_files.h"

#include <new>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "data/files.h"
#include "shell/run_program.h"
#include "shell/title_screen.h"

namespace kavren {

int refuseOnCommandLine(TextOutput& errors, const std::string& text) {
    // The line feed is added after the conversion, so that it is not treated as part of the text
    // to be made printable.
    errors.put(printableText(text, LocaleCharset::current()) + "\n");
    return ExitRefused;
}

int commandLineDataFileName(const std::string& given, const LocaleCharset& charset,
                            TextOutput& errors, std::string& dataFileName) {
    if (given.empty()) {
        return refuseOnCommandLine(errors, "kavren: an empty data file name");
    }
    // Counts the bytes as given, before the conversion to the program's characters. The 40 in the
    // message is written out and must follow MaxDataFileNameLength. On a refusal dataFileName is
    // left as it was.
    if (given.size() > MaxDataFileNameLength) {
        return refuseOnCommandLine(errors, given + ": a data file name has at most 40 characters");
    }
    // The name as the program types it: its own characters, upper-cased.
    dataFileName = upperCased(programFileName(given, charset));
    return ExitOrderly;
}

int reportingRuntimeErrors(TextOutput& errors, const std::function<int()>& work) {
    try {
        // Exceptions of other types pass through to the caller.
        return work();
    } catch (const RuntimeError& error) {
        errors.put(runtimeErrorReport(error));
        return error.number;
    } catch (const std::bad_alloc&) {
        errors.put(runtimeErrorReport(RuntimeError{HeapOverflow, "memory", ""}));
        return HeapOverflow;
    }
}

int writeCommandOutput(TextOutput& out, const std::string& text, TextOutput& errors) {
    if (const int signal = pendingSignal()) {
        return exitCodeForSignal(signal);
    }
    out.put(text);
    if (out.flush() != 0) {
        // A signal can itself make the write fail, so it is looked for before the failure is
        // blamed on standard output.
        if (const int signal = pendingSignal()) {
            return exitCodeForSignal(signal);
        }
        errors.put("kavren: cannot write to standard output\n");
        return ExitRefused;
    }
    return ExitOrderly;
}

}  // namespace kavren
