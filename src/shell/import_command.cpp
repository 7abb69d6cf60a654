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
#include "shell/import_json.h"
#include "shell/json_table.h"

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

// Thrown from the read of a JSON file once it has grown beyond JsonSizeLimit, to end it.
struct JsonTooLarge {};

// The table's components from its bytes: a JSON file as the JSON export writes it, otherwise
// a CSV table.
ImportOutcome importedTable(const std::string& bytes, const ImportRequest& request,
                            const LocaleCharset& charset, Assessment& assessment) {
    if (isJsonObjectText(bytes)) {
        return importJsonComponents(readJsonTable(bytes), request, charset, assessment);
    }
    return importComponents(readCsvTable(bytes), request, charset, assessment);
}

// The bytes of the table `name`: 0, or the exit code of a read that failed, said on
// `errors`. A JSON file is read no further than JsonSizeLimit: `tooLarge` says it is larger.
int readTable(const FileName& name, const std::string& shownName, std::string& bytes,
              bool& tooLarge, std::ostream& errors) {
    const auto check = [&bytes] {
        stopOnRecordedSignal();
        if (bytes.size() > JsonSizeLimit && isJsonObjectText(bytes)) {
            throw JsonTooLarge{};
        }
    };
    try {
        if (const int error = readWholeFile(name, bytes, check)) {
            if (const int signal = pendingSignal()) {
                return exitCodeForSignal(signal);  // the wait for the table was ended
            }
            return refuseOnCommandLine(errors,
                                       shownName + ": cannot be read: " + std::strerror(error));
        }
    } catch (const JsonTooLarge&) {
        tooLarge = true;
    }
    tooLarge = tooLarge || (bytes.size() > JsonSizeLimit && isJsonObjectText(bytes));
    return 0;
}

// The table read, checked and saved as the data file; what stops it is said on `errors`.
int importTable(const ImportRequest& request, const LocaleCharset& charset,
                const std::string& dataFileName, const std::string& shownName,
                std::ostream& errors) {
    return reportingRuntimeErrors(errors, [&] {
        std::string bytes;
        bool tooLarge = false;
        const FileName table{SystemPath(request.tableFile)};
        if (const int failed = readTable(table, request.tableFile, bytes, tooLarge, errors)) {
            return failed;
        }
        Assessment assessment;
        ImportOutcome outcome;
        if (tooLarge) {
            outcome.faults.push_back({WholeTable, "larger than " +
                                                      std::to_string(JsonSizeLimit >> 20) +
                                                      " MiB, far more than a JSON file of " +
                                                      std::to_string(MaxComponents) +
                                                      " components needs; it is not read"});
        } else {
            outcome = importedTable(bytes, request, charset, assessment);
        }
        for (const std::vector<ImportFault>* said : {&outcome.notes, &outcome.faults}) {
            for (const ImportFault& fault : *said) {
                const std::string where =
                    fault.line == OptionsLine ? std::string("kavren")
                    : fault.line == WholeTable
                        ? request.tableFile
                        : request.tableFile + ":" + std::to_string(fault.line);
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
