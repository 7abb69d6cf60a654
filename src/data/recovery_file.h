#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/assessment.h"

namespace kavren {

// Edits that were not saved when a signal ended the program are kept in a recovery file
// beside the data file: the data file's name with ".SAV" in place of its extension (the
// text from the last "." of its last part), or ".SAV1", ".SAV2" ... when that name is taken.

inline constexpr int MaxRecoveryNumber = 99;

// The recovery file name of `number`: 0 gives ".SAV", n gives ".SAVn".
std::string recoveryFileName(std::string_view dataFileName, int number);

// Writes `assessment` in the data file format to the first free recovery file name and gives
// that name. The file is created exclusively, so neither the data file nor any other file is
// ever written over; it is readable by no more people than the data file (the data file's
// permission bits, less the umask; those of a new file when there is no data file yet); its
// contents are flushed to the medium before it is closed. Throws
// RuntimeError with the system's error code (EEXIST when every name is taken); a partly
// written recovery file is removed again.
std::string writeRecoveryFile(std::string_view dataFileName, const Assessment& assessment);

// The recovery file beside `dataFileName` to offer, if there is one: of the existing files
// under the recovery names (the data file itself excepted), the one written last.
std::optional<std::string> findRecoveryFile(std::string_view dataFileName);

}  // namespace kavren
