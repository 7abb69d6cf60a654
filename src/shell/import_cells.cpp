/*
 * Converts single cells and option texts into the forms a data file stores, or refuses them with a
 * message in `fault`. importedText goes character by character from the source encoding to code
 * page 437, and importedNumber trims a number, tidies it by the editor's rules and checks its
 * size. The functions keep no state, and `fault` is written only on refusal, so callers look at
 * the result first. nameOfCell prepares a wrapped name for importedText, which would refuse its
 * line ends as control characters.
 */
#include "shell/import_cells.h"

#include <algorithm>
#include <cstdint>

#include "base/blank_trim.h"
#include "base/code_page_437.h"
#include "base/text_codes.h"
#include "data/assessment.h"

namespace kavren {

namespace {

// A code that a data file cannot hold inside a line: a line end would split the field and
// code 26 ends the file.
bool breaksALine(std::uint8_t code) {
    return code == '\n' || code == '\r' || code == EndOfFileMark;
}

}  // namespace

std::optional<std::string> importedText(std::string_view given, std::size_t limit,
                                        const LocaleCharset& charset, TextSource source,
                                        const std::string& what, std::string& fault) {
    std::string text;
    // An empty text skips the loop and is accepted as empty; a caller that needs a text must check
    // for that itself.
    for (std::string_view rest = given; !rest.empty();) {
        const DecodedCharacter decoded = charset.decode(rest);
        if (decoded.status != DecodedCharacter::Status::Complete) {
            fault = what + " holds a byte that is no character of the encoding";
            return std::nullopt;
        }
        const std::string_view character = rest.substr(0, decoded.length);
        // Looks at the character before conversion, so a raw tab is refused from either source,
        // while a table cell's U+25CB passes and becomes the tab's code.
        if (decoded.character < ' ') {
            fault = what + " holds '" + std::string(character) + "', a control character";
            return std::nullopt;
        }
        const std::optional<std::uint8_t> code = source == TextSource::TableCell
                                                     ? codeOfGlyph(decoded.character)
                                                     : codeOfCharacter(decoded.character);
        if (!code) {
            fault =
                what + " holds '" + std::string(character) + "', which has no code page 437 form";
            return std::nullopt;
        }
        // Still needed after the check for control characters: in a table cell, the glyph of a
        // line end or of code 26 is an ordinary character until codeOfGlyph turns it into that
        // code.
        if (breaksALine(*code)) {
            fault = what + " holds '" + std::string(character) + "', code " +
                    std::to_string(*code) + ", which a line of a data file cannot hold";
            return std::nullopt;
        }
        text.push_back(static_cast<char>(*code));
        rest.remove_prefix(decoded.length);
    }
    // Each character of `given` became one code of `text`: its size is the count.
    if (text.size() > limit) {
        fault = what + " has " + std::to_string(text.size()) + " characters; at most " +
                std::to_string(limit);
        return std::nullopt;
    }
    return text;
}

std::optional<NumberEntry> importedNumber(std::string_view given, bool decimalComma,
                                          const std::string& what, std::string& fault) {
    std::string text(trimBlanks(given));
    if (decimalComma) {
        std::replace(text.begin(), text.end(), ',', '.');
    }
    const std::string quoted = what + " '" + std::string(given) + "'";
    // Measured after trimming and before tidying, so blanks around a number of 10 characters do no
    // harm.
    if (text.size() > NumberTextLength) {
        fault = quoted + " has more than 10 characters";
        return std::nullopt;
    }
    const NumberEntry entry = enterNumberText(text);
    if (!entry.legal) {
        fault = quoted + " is not a number";
        // Only chooses the message; the number stays refused. "3,5" is tried again as "3.5", and
        // the hint is added if that would have been legal.
        if (!decimalComma && text.find(',') != std::string::npos) {
            std::string withPoints = text;
            std::replace(withPoints.begin(), withPoints.end(), ',', '.');
            if (enterNumberText(withPoints).legal) {
                fault += " (decimal commas are read in a file separated by semicolons)";
            }
        }
        return std::nullopt;
    }
    if (!withinSizeLimit(entry.value)) {
        fault = quoted + " is too big: the limit is 1.0e18";
        return std::nullopt;
    }
    return entry;
}

std::string nameOfCell(std::string_view cell) {
    std::string name;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\r' || cell[i] == '\n') {
            name += ' ';
            // Skips the second half of a "\r\n" pair, so "a\r\nb" becomes "a b" with one blank;
            // the bound keeps a final '\r' from reading past the cell.
            i += cell[i] == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n' ? 1 : 0;
        } else {
            name += cell[i];
        }
    }
    return name;
}

}  // namespace kavren
