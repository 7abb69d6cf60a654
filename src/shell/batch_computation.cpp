#include "shell/batch_computation.h"

#include <cstring>

#include "base/locale_text.h"
#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"
#include "data/directory_index.h"
#include "data/files.h"
#include "shell/command_line_files.h"
#include "shell/data_file_choice.h"
#include "shell/leftover_copy_notice.h"

namespace kavren {

int runOnDataFile(const std::string& given, std::ostream& errors, std::ostream& notices,
                  const DataFileRun& run) {
    std::string dataFileName;
    if (const int refused =
            commandLineDataFileName(given, LocaleCharset::current(), errors, dataFileName)) {
        return refused;
    }
    sayLeftoverCopies(notices, dataFileName);
    const std::string shownName = upperCased(given);
    return reportingRuntimeErrors(errors, [&] {
        InputFile file;
        if (const int error = file.open(dataFileName)) {
            return refuseOnCommandLine(errors,
                                       shownName + ": cannot be opened: " + std::strerror(error));
        }
        if (!hasDataFileTag(file, dataFileName)) {
            return refuseOnCommandLine(
                errors, shownName +
                            ": not a valid KAVREN data file; or its version number is "
                            "not compatible with the present release of KAVREN.");
        }
        LineDisplay display(errors, dataFileName);
        return run(display, dataFileName);
    });
}

int runOnDataFile(const std::string& given, std::ostream& errors, const DataFileRun& run) {
    return runOnDataFile(given, errors, errors, run);
}

int computeFiles(const std::vector<std::string>& names, const Clock& clock, std::ostream& errors) {
    int firstFailure = ExitOrderly;
    // Many files in one directory: each directory is read once for the whole batch, and
    // kept up to date from then on, instead of once for every name that needs matching.
    DirectoryIndex index;
    FileNameIndexScope matchingThroughIndex(index);
    try {
        for (const std::string& name : names) {
            stopOnRecordedSignal();
            const int code = runOnDataFile(
                name, errors, [&](RunDisplay& display, const std::string& dataFileName) {
                    return computeDataFile(display, clock, dataFileName);
                });
            if (firstFailure == ExitOrderly) {
                firstFailure = code;
            }
        }
        stopOnRecordedSignal();
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
    return firstFailure;
}

}  // namespace kavren
