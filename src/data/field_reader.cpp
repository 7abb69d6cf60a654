#include "data/field_reader.h"

#include <algorithm>
#include <cerrno>

#include "base/program_end.h"
#include "base/text_codes.h"

namespace kavren {

namespace {

// The next byte without taking it, or InputFile::EndOfFile; a failed read throws.
int peekByte(InputFile& file, const char* location) {
    int byte = file.peek();
    if (byte == InputFile::ReadFailed) {
        throwReadError(file, location);
    }
    return byte;
}

// What ends a field: a line end, or code 26, which ends the file's text.
bool endsField(char c) {
    return c == CarriageReturn || c == LineFeed || c == EndOfFileMark;
}

}  // namespace

std::string_view bytesAhead(InputFile& file, const char* location) {
    const std::string_view bytes = file.ahead();
    if (bytes.empty() && file.error() != 0) {
        throwReadError(file, location);
    }
    return bytes;
}

void throwReadError(const InputFile& file, const char* location) {
    throw fileOperationError(file.error() != 0 ? file.error() : EIO, location, file.path().bytes());
}

std::string readField(InputFile& file, std::size_t maxLength, const char* location) {
    std::string field = readFieldStart(file, maxLength, location);
    skipLine(file, location);
    return field;
}

std::string readFieldStart(InputFile& file, std::size_t maxLength, const char* location) {
    std::string field;
    for (;;) {
        const std::string_view bytes = bytesAhead(file, location);
        const std::size_t room = std::min(bytes.size(), maxLength - field.size());
        std::size_t length = 0;
        while (length < room && !endsField(bytes[length])) {
            ++length;
        }
        field.append(bytes.data(), length);
        file.take(length);
        // Stopped at a line end, code 26 or the end of the file, or the field is full.
        if (length < bytes.size() || bytes.empty() || field.size() == maxLength) {
            return field;
        }
    }
}

void skipLine(InputFile& file, const char* location) {
    for (;;) {
        const std::string_view bytes = bytesAhead(file, location);
        std::size_t at = 0;
        while (at < bytes.size() && !endsField(bytes[at])) {
            ++at;
        }
        if (at == bytes.size()) {
            if (bytes.empty()) {
                return;
            }
            file.take(at);
            continue;
        }
        if (bytes[at] == EndOfFileMark) {
            file.take(at);
            return;
        }
        file.take(at + 1);
        if (bytes[at] == CarriageReturn && peekByte(file, location) == LineFeed) {
            file.take(1);
        }
        return;
    }
}

bool atEndOfFile(InputFile& file, const char* location) {
    int byte = peekByte(file, location);
    return byte == InputFile::EndOfFile || byte == EndOfFileMark;
}

}  // namespace kavren
