#pragma once

#include <string>

#include "compute/output_names.h"

namespace kavren {

// Writes the finished report and aggregation data file under their names, each by
// replacement: the new contents go to a new file beside the file the name reaches
// (links followed), which is flushed and closed, and only when both are complete are the
// two put into place, one right after the other (see FileRewrite). A file replaced keeps
// its permission bits, its owner and group and its hard links; a new one gets the mode of
// any new file.
//
// Before that, the names are claimed (see FileClaim): false, with nothing written and
// every file as it was, when the two names reach one file or the data file, or one
// reaches a device, a FIFO or a socket. Any failure
// throws RuntimeError with the system's code; the files created on the way are removed,
// and the previous outputs stay as they were.
bool writeOutputFiles(const OutputNames& names, const std::string& dataFileName,
                      const std::string& report, const std::string& aggregation);

}  // namespace kavren
