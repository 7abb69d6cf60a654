#include "shell/export_command.h"

#include <sstream>

#include "base/program_end.h"
#include "compute/export_records.h"
#include "shell/batch_computation.h"
#include "shell/export_text.h"

namespace kavren {

int exportDataFile(const std::string& given, ExportFormat format, const Clock& clock,
                   std::ostream& out, std::ostream& errors) {
    // What the run says waits here: a successful export keeps standard error quiet.
    std::ostringstream said;
    ComputedRecords records;
    int code = ExitOrderly;
    try {
        code =
            runOnDataFile(given, said, [&](RunDisplay& display, const std::string& dataFileName) {
                return computeRecords(display, clock, dataFileName, records);
            });
    } catch (const ProgramEnd& end) {
        errors << said.str() << std::flush;
        return end.exitCode;
    }
    if (code != ExitOrderly || records.components.empty()) {
        errors << said.str() << std::flush;
    }
    if (code != ExitOrderly) {
        return code;
    }
    out << (format == ExportFormat::Csv ? exportCsv(records) : exportJson(records)) << std::flush;
    if (!out) {
        errors << "kavren: cannot write to standard output\n" << std::flush;
        return ExitRefused;
    }
    return ExitOrderly;
}

}  // namespace kavren
