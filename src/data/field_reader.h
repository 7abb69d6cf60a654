#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/text_codes.h"
#include "data/files.h"

namespace kavren {

// The line rules of the data file, shared by the editor's loading and the computation run.
// A line ends with CR, with LF, or with CR LF (one line end, not two): files written by the
// editor end their lines with CR LF, files written by scripts often with LF alone. Code 26
// and the end of the file are never skipped, so once reached every further field reads as
// empty.
// Each function throws RuntimeError{errno, location, ...} when reading fails.

// The current line up to its line end, stopping early at the end of the file, at code 26 or
// after maxLength bytes; then the rest of the line is skipped. Sets maxLength bytes aside
// (the fields of the program's files are short).
std::string readField(InputFile& file, std::size_t maxLength, const char* location);

// The same field into `room` (at least maxLength bytes), with no allocation: its length.
std::size_t readFieldInto(InputFile& file, char* room, std::size_t maxLength, const char* location);

// The same field, with the rest of its line left unread: for a look at a file's first line
// that has no need to read on, however long the line is.
std::string readFieldStart(InputFile& file, std::size_t maxLength, const char* location);

// Skips up to and including the next line end (CR, LF or CR LF), stopping before code 26
// and at the end of the file.
void skipLine(InputFile& file, const char* location);

// Throws the run-time error for the file's last failed read.
[[noreturn]] void throwReadError(const InputFile& file, const char* location);

// The bytes read ahead of `file` (see InputFile::ahead), empty only at the end of the file;
// a failed read throws.
inline std::string_view bytesAhead(InputFile& file, const char* location) {
    const std::string_view bytes = file.ahead();
    if (bytes.empty() && file.error() != 0) {
        throwReadError(file, location);
    }
    return bytes;
}

// What ends a field: a line end, or code 26, which ends the file's text.
inline bool endsField(char c) {
    return c == CarriageReturn || c == LineFeed || c == EndOfFileMark;
}

// For a line read out of the bytes ahead, while it lies among them: where the line that goes
// on at bytes[from] ends (the place of its CR, LF or code 26), or bytes.size() when its end
// is not among `bytes`.
inline std::size_t lineEndIn(std::string_view bytes, std::size_t from) {
    while (from < bytes.size() && !endsField(bytes[from])) {
        ++from;
    }
    return from;
}

// After a CR that was the last of the bytes read ahead: takes the LF that follows it, if one
// does, from the next block.
void takeLineFeedAfterBlock(InputFile& file, const char* location);

// Takes the bytes ahead of `file` (`bytes`, as bytesAhead gave them) up to the line end at
// bytes[at] and the line end itself (CR, LF or CR LF); before code 26 it stops.
inline void takeThroughLineEnd(InputFile& file, std::string_view bytes, std::size_t at,
                               const char* location) {
    if (bytes[at] == EndOfFileMark) {
        file.take(at);
    } else if (bytes[at] == LineFeed) {
        file.take(at + 1);
    } else if (at + 1 < bytes.size()) {
        file.take(bytes[at + 1] == LineFeed ? at + 2 : at + 1);
    } else {
        file.take(at + 1);
        takeLineFeedAfterBlock(file, location);
    }
}

// True when no byte is left or the next byte is code 26.
bool atEndOfFile(InputFile& file, const char* location);

}  // namespace kavren
