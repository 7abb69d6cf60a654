#include "data/field_reader.h"

#include <cerrno>

#include "base/program_end.h"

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

std::string readField(InputFile& file, std::size_t maxLength, const char* location) {
    std::string field = readFieldStart(file, maxLength, location);
    skipLine(file, location);
    return field;
}

std::string readFieldStart(InputFile& file, std::size_t maxLength, const char* location) {
    std::string field;
    while (field.size() < maxLength) {
        int byte = peekByte(file, location);
        if (byte == InputFile::EndOfFile || byte == EndOfFileMark || byte == CarriageReturn ||
            byte == LineFeed) {
            break;
        }
        field.push_back(static_cast<char>(file.get()));
    }
    return field;
}

void skipLine(InputFile& file, const char* location) {
    for (;;) {
        int byte = peekByte(file, location);
        if (byte == InputFile::EndOfFile || byte == EndOfFileMark) {
            return;
        }
        file.get();
        if (byte == LineFeed) {
            return;
        }
        if (byte == CarriageReturn) {
            if (peekByte(file, location) == LineFeed) {
                file.get();
            }
            return;
        }
    }
}

bool atEndOfFile(InputFile& file, const char* location) {
    int byte = peekByte(file, location);
    return byte == InputFile::EndOfFile || byte == EndOfFileMark;
}

}  // namespace kavren
