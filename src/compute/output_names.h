#pragma once

#include <optional>
#include <string>

#include "data/files.h"

namespace kavren {

struct OutputNames {
    std::string summaryFileName;      // the report, ".KVL"
    std::string aggregationFileName;  // the aggregate's numbers, ".AGG"
};

// Why a run refuses its output names.
enum class OutputRefusal {
    Collide,   // they reach each other or the data file
    NotAFile,  // one reaches a device, a FIFO or a socket
};

// The data file's name up to the first "." of its last component (the file's own name,
// after the last "/"), or the whole name without one, followed by ".KVL" and ".AGG"; each
// cut to 40 characters. The outputs so stand beside the data file.
OutputNames deriveOutputNames(const std::string& dataFileName);

// Whether the output names can be written without destroying anything the run
// needs: they must name different files, and neither may be the data file. Names
// are compared as the file layer resolves them; existing files also by identity.
bool outputNamesUsable(const OutputNames& names, const std::string& dataFileName);

// Why the output names cannot be written, each name looked at once: Collide as
// outputNamesUsable refuses, else NotAFile when an output name that exists reaches anything
// but a regular file or a directory (links followed, as the file layer resolves the name):
// a device, a FIFO or a socket is never replaced by an output nor written to, so a run
// refuses such names before it writes anything. The data file by its name, or open as `data`.
std::optional<OutputRefusal> outputNamesRefusal(const OutputNames& names,
                                                const std::string& dataFileName);
std::optional<OutputRefusal> outputNamesRefusal(const OutputNames& names, const InputFile& data);

}  // namespace kavren
