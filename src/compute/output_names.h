#pragma once

#include <string>

namespace kavren {

struct OutputNames {
    std::string summaryFileName;      // the report, ".KVL"
    std::string aggregationFileName;  // the aggregate's numbers, ".AGG"
};

// The data file's name up to its first "." (anywhere in the name, directories
// included), or the whole name without one, followed by ".KVL" and ".AGG"; each
// cut to 40 characters.
OutputNames deriveOutputNames(const std::string& dataFileName);

// Whether the output names can be written without destroying anything the run
// needs: they must name different files, and neither may be the data file. Names
// are compared as the file layer resolves them; existing files also by identity.
bool outputNamesUsable(const OutputNames& names, const std::string& dataFileName);

}  // namespace kavren
