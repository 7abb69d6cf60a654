#include "shell/import_command.h"

#include <cstring>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/upper_case.h"
#include "data/csv_table.h"
#include "data/file_version.h"
#include "data/files.h"
#include "data/replacement_check.h"
#include "data/save_assessment.h"
#include "shell/command_line_files.h"
#include "shell/import_components.h"

namespace kavren {

namespace {

// Why the data file may not be written, or "" when it may: a name that is taken (by a file
// of any kind, a link to nothing included) only with --replace, and then only when it reaches
// a regular file the user may write that is not the table itself. The name is looked at,
// never opened.
std::string targetProblem(const std::string& dataFileName, const FileIdentity& table,
                          bool replace) {
    if (fileKind(dataFileName, Links::Refuse) == FileKind::None) {
        return "";
    }
    if (!replace) {
        return "exists; --replace replaces it";
    }
    switch (replacementRefusal(dataFileName, {table})) {
        case ReplacementRefusal::NotAFile:
            return "is a device, a FIFO or a socket, not a file; it is left alone";
        case ReplacementRefusal::BeingRead:
            return "is the table being imported; it is left alone";
        case ReplacementRefusal::None:
            break;
    }
    switch (fileKind(dataFileName, Links::Follow)) {
        case FileKind::Regular:
            break;
        case FileKind::Directory:
            return "is a directory; it is left alone";
        default:
            return "is a link to no file; it is left alone";
    }
    if (const int error = checkWritable(dataFileName)) {
        return std::string("may not be written: ") + std::strerror(error);
    }
    return "";
}

// The table read, checked and saved as the data file; what stops it is said on `errors`.
int importTable(const ImportRequest& request, const LocaleCharset& charset,
                const std::string& dataFileName, const std::string& shownName,
                std::ostream& errors) {
    return reportingRuntimeErrors(errors, [&] {
        // The table is read a block at a time, only as far as the import needs it.
        const FileName table{SystemPath(request.csvFile)};
        FileBlocks file;
        int error = file.open(table, stopOnRecordedSignal);
        CsvReader reader([&](std::string_view& block) { return file.next(block); });
        Assessment assessment;
        ImportOutcome outcome;
        if (error == 0) {
            outcome = importComponents(reader, request, charset, assessment);
            error = reader.error();
        }
        if (file.isOpen()) {
            const int closed = file.close();
            error = error != 0 ? error : closed;
        }
        if (error != 0) {
            if (const int signal = pendingSignal()) {
                return exitCodeForSignal(signal);  // the wait for the table was ended
            }
            return refuseOnCommandLine(
                errors, request.csvFile + ": cannot be read: " + std::strerror(error));
        }
        for (const std::vector<ImportFault>* said : {&outcome.notes, &outcome.faults}) {
            for (const ImportFault& fault : *said) {
                const std::string where = fault.line == OptionsLine ? std::string("kavren")
                                          : fault.line == WholeTable
                                              ? request.csvFile
                                              : request.csvFile + ":" + std::to_string(fault.line);
                errors << printableText(where + ": " + fault.what, charset) << "\n";
            }
        }
        const std::vector<ImportFault>& faults = outcome.faults;
        const std::string problem =
            targetProblem(dataFileName, identifyFile(table), request.replace);
        if (!problem.empty()) {
            errors << printableText(shownName + ": " + problem, charset) << "\n";
            return refuseOnCommandLine(errors, "No file was written.");
        }
        if (!faults.empty()) {
            return refuseOnCommandLine(errors, "No file was written.");
        }
        // Nothing is saved once a signal has asked the program to end; one that comes while
        // the file is being saved lets the save finish, and then ends the program.
        stopOnRecordedSignal();
        saveAndReleaseAssessment(dataFileName, assessment);
        stopOnRecordedSignal();
        return ExitOrderly;
    });
}

}  // namespace

int importDataFile(const ImportRequest& request, const LocaleCharset& charset,
                   std::ostream& errors) {
    std::string dataFileName;
    if (const int refused =
            commandLineDataFileName(request.dataFile, charset, errors, dataFileName)) {
        return refused;
    }
    const std::string shownName = upperCased(request.dataFile);
    try {
        return importTable(request, charset, dataFileName, shownName, errors);
    } catch (const ProgramEnd& end) {
        return end.exitCode;  // a signal: nothing was saved, or the save in progress finished
    }
}

}  // namespace kavren
