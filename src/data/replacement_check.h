#pragma once

#include <vector>

#include "data/file_version.h"
#include "data/files.h"

namespace kavren {

// What stands in the way of writing a file by replacement under a name.
enum class ReplacementRefusal {
    None,       // nothing: the name reaches a regular file, a directory or no file yet
    BeingRead,  // it reaches a file that the run reads (the data file, the table imported)
    NotAFile,   // it reaches a device, a FIFO or a socket
};

// The one check made before anything is written in the place of a file (the data file, the
// report and the aggregation file, the SVG, the target of an import): the name is resolved as
// the file layer resolves it (case-blind) and the file it reaches, links followed, is looked
// at, never opened (opening some devices acts on them). It may not be any of `beingRead`
// (compared by device and inode, so that a link, a hard link or another spelling is caught)
// nor a device, a FIFO or a socket. A link is followed: the file it reaches is what gets
// replaced, and the link stays.
ReplacementRefusal replacementRefusal(const FileName& name,
                                      const std::vector<FileIdentity>& beingRead = {});

}  // namespace kavren
