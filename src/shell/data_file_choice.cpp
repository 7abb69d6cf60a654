#include "shell/data_file_choice.h"

#include "base/program_end.h"
#include "base/upper_case.h"
#include "console/emphasis.h"
#include "data/assessment.h"
#include "data/field_reader.h"
#include "shell/leftover_copy_notice.h"

namespace kavren {

namespace {

// Tries whether the file can be created: creates it empty, closes it and removes it again,
// before anything is asked, so that no way out of the question can leave it on disk; 0 or
// the system's error code. A name that exists but could not be opened for reading (no read
// permission, a directory, a FIFO, a dangling link) is refused rather than truncated.
int probeCreation(const std::string& dataFileName) {
    OutputFile probe;
    if (const int error = probe.create(dataFileName, Creation::Exclusive)) {
        return error;
    }
    const int closed = probe.close();
    const int removed = removeFile(dataFileName);
    const std::string shownName = FileName(dataFileName).system().bytes();
    if (closed != 0) {
        throw fileOperationError(closed, "closeProbeFile", shownName);
    }
    if (removed != 0) {
        throw fileOperationError(removed, "removeProbeFile", shownName);
    }
    return 0;
}

// An extended key is discarded as a whole, and counts as an answer other than Y.
bool answeredYes(Console& console) {
    const KeyPress press = console.readKeyPress();
    return !press.extended && upperCase(press.code) == 'Y';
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

    if (probeCreation(dataFileName) != 0) {
        console.write(" is an illegal file name.  RETURN to continue.");
        showLeftoverCopies(console, dataFileName);
        console.readLine();
        return false;
    }
    console.write(" does not exist.  OK to create it? ");
    showLeftoverCopies(console, dataFileName);
    return answeredYes(console);
}

std::string readTagLine(InputFile& file) {
    return readFieldStart(file, MaxTagLength, "readDataFileTag");
}

bool hasDataFileTag(InputFile& file, const std::string& dataFileName) {
    const bool tagged = startsWithDataFileTag(file);
    if (const int error = file.close()) {
        throw fileOperationError(error, "closeDataFile", FileName(dataFileName).system().bytes());
    }
    return tagged;
}

bool startsWithDataFileTag(InputFile& file) {
    return readTagLine(file) == DataFileTag;
}

void showChosenFile(Console& console, const std::string& dataFileName) {
    console.clearWindow();
    console.moveCursor(10, 9);
    emphasisOn(console);
    console.writeLine("   " + dataFileName + "   ");
    emphasisOff(console);
}

bool acceptExistingFile(Console& console, InputFile& file, const std::string& dataFileName) {
    showChosenFile(console, dataFileName);
    showLeftoverCopies(console, dataFileName);

    if (hasDataFileTag(file, dataFileName)) {
        return true;
    }
    showRejection(console);
    return false;
}

}  // namespace kavren
