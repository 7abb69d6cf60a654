#pragma once

#include <string>
#include <string_view>

#include "base/program_end.h"
#include "base/text_codes.h"
#include "data/files.h"

namespace kavren {

// Writes to an output file; a failure ends the program with the run-time error
// report naming `location`. The file buffers, so an error may surface at a later
// write or at close.
[[noreturn]] inline void throwWriteError(int code, const OutputFile& file, const char* location) {
    throw fileOperationError(code, location, file.path());
}

inline void writeChecked(OutputFile& file, std::string_view bytes, const char* location) {
    if (int code = file.write(bytes)) {
        throwWriteError(code, file, location);
    }
}

inline void closeChecked(OutputFile& file, const char* location) {
    if (int code = file.close()) {
        throwWriteError(code, file, location);
    }
}

// Blanks in front of `text` to fill `width` columns; a longer text stays whole.
inline void appendRightAligned(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) {
        line.append(width - text.size(), ' ');
    }
    line.append(text);
}

}  // namespace kavren
