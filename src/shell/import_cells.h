#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/locale_text.h"
#include "data/entry_rules.h"

namespace kavren {

// Where a text to import comes from: a cell of the table (UTF-8, where the glyphs of the
// control codes that an export writes, such as U+25CB for the tab, stand for those codes) or
// an option of the command line (the locale's characters, codes 32 to 255 only).
enum class TextSource { TableCell, Option };

// A text as the program's code page 437 text of at most `limit` characters; otherwise none,
// with `fault` saying what is wrong with `what` ("the name holds '€', which has no code page
// 437 form"). A code that a data file cannot hold in a line (a line end, code 26) is refused.
std::optional<std::string> importedText(std::string_view given, std::size_t limit,
                                        const LocaleCharset& charset, TextSource source,
                                        const std::string& what, std::string& fault);

// A number cell as the editor takes a typed number: blanks around it trimmed (and in a file
// of decimal commas each comma read as a point), at most 10 characters, a legal number after
// the editor's tidying, at most 1.0e18 in size; otherwise none, with `fault` quoting the
// cell as it stands in the file.
std::optional<NumberEntry> importedNumber(std::string_view given, bool decimalComma,
                                          const std::string& what, std::string& fault);

// The name of a component from its cell: a line end inside it (a wrapped cell) as a blank;
// blanks are kept.
std::string nameOfCell(std::string_view cell);

}  // namespace kavren
