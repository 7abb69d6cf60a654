#pragma once

#include <string>
#include <string_view>

#include "data/files.h"
#include "shell/program_end.h"

namespace kavren {

inline constexpr std::string_view CrLf = "\r\n";

// Writes to an output file; a failure ends the program with the run-time error
// report naming `location`. The file buffers, so an error may surface at a later
// write or at close.
inline void writeChecked(OutputFile& file, std::string_view bytes, const char* location) {
    if (int code = file.write(bytes)) {
        throw RuntimeError{code, location, file.path()};
    }
}

inline void closeChecked(OutputFile& file, const char* location) {
    if (int code = file.close()) {
        throw RuntimeError{code, location, file.path()};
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
