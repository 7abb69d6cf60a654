#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/files.h"

namespace kavren {

// The line rules of the data file, shared by the editor's loading and the computation run.
// A line ends with CR, with LF, or with CR LF (one line end, not two): files written by the
// editor end their lines with CR LF, files written by scripts often with LF alone. Code 26
// and the end of the file are never skipped, so once reached every further field reads as
// empty.
// Each function throws RuntimeError{errno, location, ...} when reading fails.

// The current line up to its line end, stopping early at the end of the file, at code 26 or
// after maxLength bytes; then the rest of the line is skipped.
std::string readField(InputFile& file, std::size_t maxLength, const char* location);

// The same field, with the rest of its line left unread: for a look at a file's first line
// that has no need to read on, however long the line is.
std::string readFieldStart(InputFile& file, std::size_t maxLength, const char* location);

// Skips up to and including the next line end (CR, LF or CR LF), stopping before code 26
// and at the end of the file.
void skipLine(InputFile& file, const char* location);

// The bytes read ahead of `file` (see InputFile::ahead), empty only at the end of the file;
// a failed read throws.
std::string_view bytesAhead(InputFile& file, const char* location);

// True when no byte is left or the next byte is code 26.
bool atEndOfFile(InputFile& file, const char* location);

// Throws the run-time error for the file's last failed read.
[[noreturn]] void throwReadError(const InputFile& file, const char* location);

}  // namespace kavren
