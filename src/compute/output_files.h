#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/output_names.h"
#include "data/file_version.h"
#include "data/files.h"

namespace kavren {

// One file that a run writes and that can be made again from the data file: its name and
// its complete contents.
struct OutputContents {
    FileName name;
    std::string bytes;  // moved in, and written from where it was built
};

// Where a failure to write outputs is said to have happened, in its run-time error report.
struct OutputLocations {
    const char* claim = "runComputation";
    const char* write = "writeOutputFiles";
};

// Writes finished outputs under their names, each by replacement: the new contents go to a
// new file beside the file the name reaches (links followed), which is closed, and only when
// every one is complete are they put into place, one right after the other (see
// FileRewrite). They are not synced: each can be made again from the data file, so a crash
// may leave the previous output or an empty one, but never a mix of two. A file replaced
// keeps its permission bits, its owner and group and its hard links; a new one gets the mode
// of any new file.
//
// First every name is claimed (see FileClaim), which makes the check before any file is
// replaced (see replacementRefusal): a refusal, with nothing written and every file as it
// was, when a name reaches the data file or another output (Collide) or a device, a FIFO or
// a socket (NotAFile). A signal recorded before the outputs go into
// place ends the run (ProgramEnd) with the previous outputs as they were. Any failure throws
// RuntimeError with the system's code; the files created on the way are removed, and the
// previous outputs stay as they were.
std::optional<OutputRefusal> writeOutputs(std::vector<OutputContents> outputs,
                                          const std::string& dataFileName,
                                          const OutputLocations& locations = {});
// The same beside the data file whose identity the run knows already.
std::optional<OutputRefusal> writeOutputs(std::vector<OutputContents> outputs,
                                          const FileIdentity& dataFile,
                                          const OutputLocations& locations = {});

// The report and the aggregation data file of a run, written as writeOutputs writes them;
// the refusal when they are refused.
std::optional<OutputRefusal> writeOutputFiles(const OutputNames& names,
                                              const FileIdentity& dataFile, std::string report,
                                              std::string aggregation);

}  // namespace kavren
