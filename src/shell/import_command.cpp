#include "shell/import_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/program_end.h"
#include "base/upper_case.h"
#include "data/csv_table.h"
#include "data/files.h"
#include "data/save_assessment.h"
#include "shell/command_line_files.h"
#include "shell/import_components.h"

namespace kavren {

namespace {

// The whole of a file, or the system's error code.
int readWholeFile(const std::string& name, std::string& bytes) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            const int error = count < 0 ? errno : 0;
            ::close(descriptor);
            return error;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool exists(const std::string& dataFileName) {
    InputFile file;
    if (file.open(dataFileName) != 0) {
        return false;
    }
    file.close();
    return true;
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
    return reportingRuntimeErrors(errors, [&] {
        std::string bytes;
        if (const int error = readWholeFile(request.csvFile, bytes)) {
            return refuseOnCommandLine(
                errors, request.csvFile + ": cannot be read: " + std::strerror(error));
        }
        Assessment assessment;
        const std::vector<ImportFault> faults =
            importComponents(readCsvTable(bytes), request, charset, assessment);
        for (const ImportFault& fault : faults) {
            errors << (fault.line == 0 ? std::string("kavren")
                                       : request.csvFile + ":" + std::to_string(fault.line))
                   << ": " << fault.what << "\n";
        }
        if (!request.replace && exists(dataFileName)) {
            errors << shownName << ": exists; --replace replaces it\n";
            return refuseOnCommandLine(errors, "No file was written.");
        }
        if (!faults.empty()) {
            return refuseOnCommandLine(errors, "No file was written.");
        }
        saveAndReleaseAssessment(dataFileName, assessment);
        return ExitOrderly;
    });
}

}  // namespace kavren
