#include "shell/batch_computation.h"

#include <optional>

#include "base/locale_categories.h"
#include "base/locale_text.h"
#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"
#include "data/directory_index.h"
#include "data/files.h"
#include "data/name_matching.h"
#include "shell/command_line_files.h"
#include "shell/data_file_choice.h"
#include "shell/leftover_copy_notice.h"

namespace kavren {

int runOnDataFile(const std::string& given, TextOutput& errors, TextOutput& notices,
                  const DataFileRun& run) {
    std::string dataFileName;
    if (const int refused =
            commandLineDataFileName(given, LocaleCharset::current(), errors, dataFileName)) {
        return refused;
    }
    // Each name of the file's run is matched once, and each path looked at once.
    NameCache names;
    NameCacheScope matchingOnce(names);
    sayLeftoverCopies(notices, dataFileName);
    const std::string shownName = upperCased(given);
    return reportingRuntimeErrors(errors, [&] {
        InputFile file;
        if (const int error = file.open(dataFileName)) {
            return refuseOnCommandLine(errors,
                                       shownName + ": cannot be opened: " + systemErrorText(error));
        }
        // The file stays open: the run reads on from its tag.
        if (!startsWithDataFileTag(file)) {
            return refuseOnCommandLine(
                errors, shownName +
                            ": not a valid KAVREN data file; or its version number is "
                            "not compatible with the present release of KAVREN.");
        }
        LineDisplay display(errors, dataFileName);
        return run(display, dataFileName, file);
    });
}

int runOnDataFile(const std::string& given, TextOutput& errors, const DataFileRun& run) {
    return runOnDataFile(given, errors, errors, run);
}

int computeFiles(const std::vector<std::string>& names, const Clock& clock, TextOutput& errors) {
    int firstFailure = ExitOrderly;
    // Many files in one directory: each directory is read once for the whole batch, and
    // kept up to date from then on, instead of once for every name that needs matching. Not
    // for one file: its names are matched once anyway, and the notices of change cost more
    // than they save (giving them back at the end waits for the system).
    std::optional<DirectoryIndex> index;
    std::optional<FileNameIndexScope> matchingThroughIndex;
    if (names.size() > 1) {
        matchingThroughIndex.emplace(index.emplace());
    }
    try {
        for (const std::string& name : names) {
            stopOnRecordedSignal();
            const int code = runOnDataFile(
                name, errors,
                [&](RunDisplay& display, const std::string& dataFileName, InputFile& data) {
                    return computeDataFile(display, clock, dataFileName, data);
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
