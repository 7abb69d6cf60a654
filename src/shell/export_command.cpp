#include "shell/export_command.h"

#include "base/program_end.h"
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
    out << (format == ExportFormat::Csv ? exportCsv(run) : exportJson(run)) << std::flush;
    if (!out) {
        errors << "kavren: cannot write to standard output\n" << std::flush;
        return ExitRefused;
    }
    return ExitOrderly;
}

}  // namespace kavren
