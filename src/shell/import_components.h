#pragma once

#include <vector>

#include "base/locale_text.h"
#include "data/assessment.h"
#include "data/csv_table.h"
#include "shell/command_line.h"
#include "shell/import_columns.h"

namespace kavren {

// The components of a CSV table, each row held to the editor's rules, into `assessment`
// (slots 1 to n in the table's order). The columns are those findColumns finds. The header
// texts are those of `request` (in `charset`, the locale's) where given, else those of the
// table's project, assessment, units and dependency columns (an export's, from its first
// row), else empty and "0.0". Cells are UTF-8, where the glyphs an export writes for the
// control codes stand for those codes; in a table separated by semicolons a decimal comma is
// read as a point; a line end inside a name is read as a blank, and its blanks are kept.
// Rows with nothing in the name and the three values are passed over, and so are an export's
// total rows (its row column says "total"); a row with a name and none of the three values
// is a heading, passed over and said in the notes; a row named total, sum, grand total or subtotal
// (in any case; its name cell, or when that is empty another cell of it) is a total of the
// sheet, passed over and said in the notes unless `request.keepTotal`, which imports it as a
// component (named by that cell). A table without a component is a fault: importing it
// would leave a data file with nothing in it. With any fault, `assessment` is to be thrown
// away.
// The table is read a record at a time from `reader` and no further than needed:
// reading stops at the first row beyond the last slot (which is a fault), so that a table of
// any length costs no more than its first 992 components; short of that the whole table is
// read, to judge its quotes and count its faults, each record let go once it is taken. Only
// the components, the first records (where the header is looked for) and the faults said
// are held. A failed read shows as reader.error().
ImportOutcome importComponents(CsvReader& reader, const ImportRequest& request,
                               const LocaleCharset& charset, Assessment& assessment);

}  // namespace kavren
