#pragma once

#include <cstddef>

#include "base/locale_text.h"
#include "base/text_output.h"
#include "shell/command_line.h"

namespace kavren {

// A JSON file larger than this is not imported, and read no further: the export of 992
// components takes less than a megabyte, and even with every character escaped and every
// member on a line of its own it stays far below.
inline constexpr std::size_t JsonSizeLimit = std::size_t{16} << 20;

// kavren --import: the data file `request.dataFile` (named as --compute names it: upper-cased,
// found ignoring case, at most 40 characters) made from the components in
// `request.tableFile`, saved as the editor saves it: a JSON file where its first byte after a
// byte order mark and blanks is '{' (see importJsonComponents), otherwise a CSV table (see
// importComponents). Every fault of the table is said on `errors` as "TABLE:LINE: what is
// wrong" (at most 20), or "TABLE: what is wrong" where it has no line (one of JSON's says
// where in the file it is), and an existing data file without `request.replace`; nothing is
// written then and the exit code is 1. A failure to read or write is the run-time error of
// the file operation, with its exit code. The header texts of `request` are in `charset`,
// the locale's.
int importDataFile(const ImportRequest& request, const LocaleCharset& charset, TextOutput& errors);

}  // namespace kavren
