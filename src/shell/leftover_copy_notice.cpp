/*
 * Finds the copies that an interrupted save left beside a data file and tells the user of each, on
 * the error output or on the screen. Both ways take their sentences from leftoverCopyLines, which
 * looks for the copies anew at each call; without a copy there is no line and no text is written.
 * Only the screen version wraps the sentences and puts the cursor back.
 */
#include "shell/leftover_copy_notice.h"

#include "base/locale_text.h"
#include "data/file_rewrite.h"
#include "data/files.h"

namespace kavren {

namespace {

constexpr int FirstRow = 21;

// The words of `text` in lines of at most `width` characters (a longer word alone).
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string word = text.substr(start, end - start);
        // The 1 is the space that joins the word to the line. At width 79 the header's sentence
        // for DEMO.DAT reaches 77 characters with "was"; "interrupted." would make it 90 and so
        // starts a second line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> leftoverCopyLines(const std::string& dataFileName) {
    const LocaleCharset& charset = LocaleCharset::current();
    std::vector<std::string> lines;
    // Beside the data file as it was named, the copy is named so too; beside the file a link
    // reaches, by its whole path.
    for (const SystemPath& copy : leftoverRewriteCopies(FileName(dataFileName))) {
        lines.push_back("An older copy of " + dataFileName + " is kept in " +
                        programFileName(copy.bytes(), charset) +
                        ": the last save was interrupted.");
    }
    return lines;
}

void sayLeftoverCopies(TextOutput& errors, const std::string& dataFileName) {
    const LocaleCharset& charset = LocaleCharset::current();
    for (const std::string& line : leftoverCopyLines(dataFileName)) {
        // The line end is added after the escaping, so that it stays a real one.
        errors.put(printableText(systemFileName(line, charset), charset) + "\n");
    }
}

void showLeftoverCopies(Console& console, const std::string& dataFileName) {
    const int column = console.cursorColumn();
    const int row = console.cursorRow();
    int at = FirstRow;
    for (const std::string& line : leftoverCopyLines(dataFileName)) {
        for (const std::string& part : wrapped(line, Screen::Columns - 1)) {
            // Leaves only the inner loop, but the row stays past the last one, so later lines
            // write nothing either.
            if (at > Screen::Rows) {
                break;
            }
            console.moveCursor(1, at++);
            console.write(part);
        }
    }
    console.moveCursor(column, row);
}

}  // namespace kavren
