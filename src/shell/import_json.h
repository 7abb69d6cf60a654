#pragma once

#include "base/locale_text.h"
#include "data/assessment.h"
#include "shell/command_line.h"
#include "shell/import_faults.h"
#include "shell/json_table.h"

namespace kavren {

// The components of a JSON file as --export=json writes it, or a script writes the same
// shape, into `assessment` (slots 1 to n in the list's order), each held to the editor's
// rules as a CSV table's rows are: an object whose "components" list holds objects with a
// "name" (a string) and "min", "mode" and "max" (numbers, each read as written in the file;
// where a string "min_text" beside it reads as the same value, that text, as the data file
// held it). The header texts are those of `request` (in `charset`, the locale's) where
// given, else the object's "project", "assessment" and "units" (strings) and "dependency"
// (a number, or its "dependency_text" as above), else empty and "0.0". Every other member is
// passed over. Strings are UTF-8, where the glyphs an export writes for the control codes
// stand for those codes; a line end inside a name is read as a blank. The faults name
// where they are: "components[2].min: Min. 'x' ...", the list counted from 0 as JSON paths
// count it; a file that is not JSON is one fault on its line and column. With any fault,
// `assessment` is to be thrown away.
ImportOutcome importJsonComponents(const JsonTable& json, const ImportRequest& request,
                                   const LocaleCharset& charset, Assessment& assessment);

}  // namespace kavren
