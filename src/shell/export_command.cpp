#include "shell/export_command.h"

#include "base/program_end.h"
#include "base/program_signals.h"
#include "data/load_assessment.h"
#include "shell/command_line_files.h"
#include "shell/export_text.h"
#include "shell/run_in_memory.h"

namespace kavren {

int exportDataFile(const std::string& given, ExportFormat format, TextOutput& out,
                   TextOutput& errors) {
    // An export without components is no fault: it keeps standard error as quiet as any other.
    const RunInMemory computed = computeInMemory(given, errors, EmptyRun::Quiet);
    if (!computed.run) {
        return computed.exitCode;
    }
    const ComputedRun& run = *computed.run;
    // The texts as typed, from the data file the run read; a failure to read it again is
    // reported as the computation's would be.
    Assessment assessment;
    try {
        if (const int failed = reportingRuntimeErrors(errors, [&] {
                loadAssessment(run.dataFileName, assessment, stopOnRecordedSignal);
                return ExitOrderly;
            })) {
            return failed;
        }
    } catch (const ProgramEnd& end) {
        return end.exitCode;  // a signal while the data file was read
    }
    const EnteredTexts entered = enteredTextsOf(assessment, run);
    const std::string text =
        format == ExportFormat::Csv ? exportCsv(run, entered) : exportJson(run, entered);
    return writeCommandOutput(out, text, errors);
}

}  // namespace kavren
