#pragma once

#include <string_view>

#include "data/assessment.h"
#include "data/file_version.h"

namespace kavren {

enum class SaveResult {
    Saved,          // the data file holds the assessment
    ChangedOnDisk,  // another version of the file was found there: nothing was written
};

// Writes `assessment` to the data file `fileName`, then releases its components: the tag line, the
// four header lines and the occupied slots in slot order, every line ended by CR LF. Once the file
// is in place the components are released, so every slot is empty afterwards; after a failure the
// assessment is left whole.
//
// The new contents are made complete and flushed to disk before they take the old ones'
// place (see FileRewrite): a failure at any point leaves the old data file as it was, or
// the new one whole, removes what was made beside it and throws RuntimeError (the system's
// error number, 203 when memory runs out). The old file keeps its permission bits, its
// owner and group and its hard links; a new file gets 0666 less the umask. A data file that
// may not be written is refused, as truncating it would be, and so is a name that reaches a
// device, a FIFO or a socket (ENXIO; see replacementRefusal).
//
// `version` is the data file as the caller last saw it (as loaded, or as last saved; that
// of no file for a new assessment). Right before the old contents would go, the file there
// is compared with it: when another program has changed it (or made it) since, nothing is
// written, `version` becomes what was found, so that saving again saves over it, and the
// result is ChangedOnDisk. After a save `version` is that of the new file.
SaveResult saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment,
                                    FileVersion& version);

// The same, whatever version of the file is there.
void saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment);

}  // namespace kavren
