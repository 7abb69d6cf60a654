#include "shell/batch_computation.h"

#include <cstring>
#include <new>

#include "base/locale_text.h"
#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"
#include "data/directory_index.h"
#include "data/files.h"
#include "shell/data_file_choice.h"
#include "shell/run_program.h"
#include "shell/title_screen.h"

namespace kavren {

namespace {

// `text` holds the name as given, which may hold any byte: shown as the reports show it.
int refuse(std::ostream& errors, const std::string& text) {
    errors << printableText(text, LocaleCharset::current()) + "\n" << std::flush;
    return ExitRefused;
}

}  // namespace

int runOnDataFile(const std::string& given, std::ostream& errors, const DataFileRun& run) {
    if (given.empty()) {
        return refuse(errors, "kavren: an empty data file name");
    }
    if (given.size() > MaxDataFileNameLength) {
        return refuse(errors, given + ": a data file name has at most 40 characters");
    }
    // The name as the program types it: its own characters, upper-cased.
    const std::string dataFileName = upperCased(programFileName(given, LocaleCharset::current()));
    const std::string shownName = upperCased(given);
    try {
        InputFile file;
        if (const int error = file.open(dataFileName)) {
            return refuse(errors, shownName + ": cannot be opened: " + std::strerror(error));
        }
        if (!hasDataFileTag(file, dataFileName)) {
            return refuse(errors, shownName +
                                      ": not a valid KAVREN data file; or its version number is "
                                      "not compatible with the present release of KAVREN.");
        }
        LineDisplay display(errors, dataFileName);
        return run(display, dataFileName);
    } catch (const RuntimeError& error) {
        errors << runtimeErrorReport(error) << std::flush;
        return error.number;
    } catch (const std::bad_alloc&) {
        errors << runtimeErrorReport(RuntimeError{HeapOverflow, "memory", ""}) << std::flush;
        return HeapOverflow;
    }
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
