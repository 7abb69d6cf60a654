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

}  // namespace

void throwReadError(const InputFile& file, const char* location) {
    throw fileOperationError(file.error() != 0 ? file.error() : EIO, location, file.path().bytes());
}

void takeLineFeedAfterBlock(InputFile& file, const char* location) {
    if (peekByte(file, location) == LineFeed) {
        file.take(1);
    }
}

std::string readField(InputFile& file, std::size_t maxLength, const char* location) {
    std::string field(maxLength, '\0');
    field.resize(readFieldInto(file, field.data(), maxLength, location));
    return field;
}

std::size_t readFieldInto(InputFile& file, char* room, std::size_t maxLength,
                          const char* location) {
    // Mostly the whole line lies among the bytes read ahead: it is taken from there at once.
    const std::string_view bytes = bytesAhead(file, location);
    const std::size_t end = lineEndIn(bytes, 0);
    if (end < bytes.size()) {
        const std::size_t length = std::min(end, maxLength);
        std::copy_n(bytes.data(), length, room);
        takeThroughLineEnd(file, bytes, end, location);
        return length;
    }
    const std::string field = readFieldStart(file, maxLength, location);
    skipLine(file, location);
    std::copy_n(field.data(), field.size(), room);
    return field.size();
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
        if (bytes.empty()) {
            return;
        }
        const std::size_t end = lineEndIn(bytes, 0);
        if (end < bytes.size()) {
            takeThroughLineEnd(file, bytes, end, location);
            return;
        }
        file.take(end);
    }
}

bool atEndOfFile(InputFile& file, const char* location) {
    int byte = peekByte(file, location);
    return byte == InputFile::EndOfFile || byte == EndOfFileMark;
}

}  // namespace kavren
