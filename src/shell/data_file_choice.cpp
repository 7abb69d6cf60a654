#include "shell/data_file_choice.h"

#include <cstring>

#include "data/assessment.h"
#include "shell/emphasis.h"
#include "shell/program_end.h"
#include "shell/upper_case.h"

namespace kavren {

namespace {

constexpr int CarriageReturn = 13;
constexpr int EndOfText = 26;

RuntimeError fileError(int error, const char* operation, const std::string& name) {
    return RuntimeError{error, operation, std::string(std::strerror(error)) + ": " + name};
}

// Creates the file empty and closes it again; 0 or the system's error code. A name
// that exists but could not be opened for reading (no read permission, a directory, a
// dangling link) is refused rather than truncated and then removed.
int createProbe(const std::string& dataFileName) {
    OutputFile probe;
    if (const int error = probe.createExclusive(dataFileName)) {
        return error;
    }
    if (const int error = probe.close()) {
        removeFile(dataFileName);
        throw fileError(error, "closeProbeFile", dataFileName);
    }
    return 0;
}

std::uint8_t readAnswer(Console& console) {
    const std::uint8_t key = upperCase(console.readKey());
    // An extended key is discarded as a whole: its scan code is taken too, and the
    // key counts as an answer other than Y.
    if (key == 0) {
        console.readKey();
    }
    return key;
}

void showRejection(Console& console) {
    console.moveCursor(1, 12);
    console.writeLine(
        "This file exists, but is not a valid KAVREN data file; or its version number");
    console.writeLine("is not compatible with the present release of KAVREN.");
    console.writeLine();
    console.writeLine("Find the correct data file name and try again.");
    console.writeLine("Or enter a new data file using this version of KAVREN.\a");
    console.writeLine();
    console.writeLine();
    console.write("RETURN to continue...");
    console.readLine();
}

}  // namespace

bool confirmNewFile(Console& console, const std::string& dataFileName) {
    console.clearWindow();
    console.moveCursor(10, 10);
    emphasisOn(console);
    console.write(" " + dataFileName + " ");
    emphasisOff(console);

    if (createProbe(dataFileName) != 0) {
        console.write(" is an illegal file name.  RETURN to continue.");
        console.readLine();
        return false;
    }
    console.write(" does not exist.  OK to create it? ");
    const std::uint8_t answer = readAnswer(console);
    if (const int error = removeFile(dataFileName)) {
        throw fileError(error, "removeProbeFile", dataFileName);
    }
    return answer == 'Y';
}

std::string readTagLine(InputFile& file, const std::string& dataFileName) {
    std::string tag;
    while (tag.size() < MaxTagLength) {
        const int c = file.get();
        if (c == InputFile::ReadFailed) {
            throw fileError(file.error(), "readDataFileTag", dataFileName);
        }
        if (c == InputFile::EndOfFile || c == CarriageReturn || c == EndOfText) {
            break;
        }
        tag.push_back(static_cast<char>(c));
    }
    return tag;
}

bool acceptExistingFile(Console& console, InputFile& file, const std::string& dataFileName) {
    console.clearWindow();
    console.moveCursor(10, 9);
    emphasisOn(console);
    console.writeLine("   " + dataFileName + "   ");
    emphasisOff(console);

    const std::string tag = readTagLine(file, dataFileName);
    if (const int error = file.close()) {
        throw fileError(error, "closeDataFile", dataFileName);
    }
    if (tag == DataFileTag) {
        return true;
    }
    showRejection(console);
    return false;
}

}  // namespace kavren
