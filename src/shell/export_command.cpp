#include "shell/export_command.h"

#include "base/program_end.h"
#include "base/program_signals.h"
#include "shell/export_text.h"
#include "shell/run_in_memory.h"

namespace kavren {

int exportDataFile(const std::string& given, ExportFormat format, std::ostream& out,
                   std::ostream& errors) {
    const RunInMemory computed = computeInMemory(given, errors);
    if (!computed.run) {
        return computed.exitCode;
    }
    const ComputedRun& run = *computed.run;
    const std::string text = format == ExportFormat::Csv ? exportCsv(run) : exportJson(run);
    // A signal recorded by now, or while the writing waits for a reader, ends the export
    // as it ends everything.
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
