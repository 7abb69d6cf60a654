#pragma once

#include <ostream>

#include "base/locale_text.h"
#include "shell/command_line.h"

namespace kavren {

// kavren --import: the data file `request.dataFile` (named as --compute names it: upper-cased,
// found ignoring case, at most 40 characters) made from the table of components in
// `request.tableFile`, saved as the editor saves it. Every fault of the table is said on
// `errors` as "CSVFILE:LINE: what is wrong" (at most 20), and an existing data file without
// `request.replace`; nothing is written then and the exit code is 1. A failure to read or
// write is the run-time error of the file operation, with its exit code.
// The header texts of `request` are in `charset`, the locale's.
int importDataFile(const ImportRequest& request, const LocaleCharset& charset,
                   std::ostream& errors);

}  // namespace kavren
