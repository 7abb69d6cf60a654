#include "shell/import_command.h"

#include "base/locale_categories.h"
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
        return "may not be written: " + systemErrorText(error);
    }
    return "";
}

// The table's components from the file, and what it says of them: a JSON file as the JSON
// export writes it, read whole but no further than JsonSizeLimit; otherwise a CSV table, read
// a record at a time and no further than the import needs. Gives 0, or the system's error
// code of a read that failed.
int importedTable(FileBlocks& file, const ImportRequest& request, const LocaleCharset& charset,
                  Assessment& assessment, ImportOutcome& outcome) {
    std::string bytes;  // the file's start, then the whole of a JSON file
    int error = 0;
    const auto readOn = [&](const auto& enough) {
        while (error == 0 && !enough()) {
            std::string_view block;
            error = file.next(block);
            if (block.empty()) {
                return;
            }
            bytes.append(block);
        }
    };
    readOn([&] { return tellsWhetherJson(bytes); });
    if (error != 0) {
        return error;
    }
    if (isJsonObjectText(bytes)) {
        readOn([&] { return bytes.size() > JsonSizeLimit; });
        if (bytes.size() > JsonSizeLimit) {
            outcome.faults.push_back({WholeTable, "larger than " +
                                                      std::to_string(JsonSizeLimit >> 20) +
                                                      " MiB, far more than a JSON file of " +
                                                      std::to_string(MaxComponents) +
                                                      " components needs; it is not read"});
        } else if (error == 0) {
            outcome = importJsonComponents(readJsonTable(bytes), request, charset, assessment);
        }
        return error;
    }
    // A table: the bytes in hand, then the rest of the file as the reader asks for it.
    bool started = false;
    CsvReader reader([&](std::string_view& block) {
        if (!started) {
            started = true;
            block = bytes;
            return 0;
        }
        return file.next(block);
    });
    outcome = importComponents(reader, request, charset, assessment);
    return reader.error();
}

// The table read, checked and saved as the data file; what stops it is said on `errors`.
int importTable(const ImportRequest& request, const LocaleCharset& charset,
                const std::string& dataFileName, const std::string& shownName, TextOutput& errors) {
    return reportingRuntimeErrors(errors, [&] {
        const FileName table{SystemPath(request.tableFile)};
        FileBlocks file;
        Assessment assessment;
        ImportOutcome outcome;
        int error = file.open(table, stopOnRecordedSignal);
        if (error == 0) {
            error = importedTable(file, request, charset, assessment, outcome);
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
                errors, request.tableFile + ": cannot be read: " + systemErrorText(error));
        }
        for (const std::vector<ImportFault>* said : {&outcome.notes, &outcome.faults}) {
            for (const ImportFault& fault : *said) {
                const std::string where =
                    fault.line == OptionsLine ? std::string("kavren")
                    : fault.line == WholeTable
                        ? request.tableFile
                        : request.tableFile + ":" + std::to_string(fault.line);
                errors.put(printableText(where + ": " + fault.what, charset) + "\n");
            }
        }
        const std::vector<ImportFault>& faults = outcome.faults;
        const std::string problem =
            targetProblem(dataFileName, identifyFile(table), request.replace);
        if (!problem.empty()) {
            errors.put(printableText(shownName + ": " + problem, charset) + "\n");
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

int importDataFile(const ImportRequest& request, const LocaleCharset& charset, TextOutput& errors) {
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
