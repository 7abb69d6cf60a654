#pragma once

#include <string_view>

#include "data/assessment.h"

namespace kavren {

// Writes `assessment` to the data file `fileName`, then releases its components: the tag
// line, the four header lines and the occupied slots in slot order, every line ended by
// CR LF. Once the file is in place the components are released, so every slot is empty
// afterwards; after a failure the assessment is left whole. Failures are reported at
// "saveAssessment".
//
// The new contents go to a temporary file beside the data file, which is flushed to disk
// and then renamed over it: a failure at any point removes the temporary file, leaves the
// old data file as it was and throws RuntimeError (the system's error number, 203 when
// memory runs out). The old file's permission bits are kept; a new file gets 0666 less the
// umask. A data file that may not be written is refused, as truncating it would be.
void saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment);

}  // namespace kavren
