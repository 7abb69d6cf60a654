#pragma once

#include <string>
#include <vector>

#include "base/text_output.h"
#include "shell/import_command.h"
#include "support/program_run.h"

namespace kavren::test {

// The bytes of a data file of these lines, each ended by CR LF.
inline std::string dataFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The header lines of an import without header texts.
inline const std::vector<std::string> EmptyHead = {"KAVREN89.2", "", "", "", "0.0"};

// The data file of those header lines and these component lines.
inline std::string withHead(const std::vector<std::string>& componentLines) {
    std::vector<std::string> lines = EmptyHead;
    lines.insert(lines.end(), componentLines.begin(), componentLines.end());
    return dataFile(lines);
}

// kavren --import of a table written afresh as `tableName`, in the test's directory; what it
// says is in `errors`.
class Import : public ProgramRun {
  protected:
    int import(const std::string& table, const std::string& dataFileName = "OUT.DAT",
               ImportRequest request = {}, const std::string& tableName = "in.csv") {
        writeFile(tableName, table);
        request.tableFile = tableName;
        request.dataFile = dataFileName;
        errors.clear();
        return importDataFile(request, LocaleCharset::utf8(), errors);
    }
    HeldText errors;
};

}  // namespace kavren::test
