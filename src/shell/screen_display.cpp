#include "shell/screen_display.h"

#include <cstdint>
#include <string_view>

#include "base/program_end.h"
#include "compute/run_computation.h"
#include "console/emphasis.h"

namespace kavren {

namespace {

// Written for each component read and each OUTPUT row written.
constexpr std::uint8_t ProgressMark = 254;

void writeLabelledName(Console& console, std::string_view label, const std::string& name) {
    console.write(label);
    emphasisOn(console);
    console.write("  ");
    console.write(name);
    console.write("  ");
    emphasisOff(console);
}

}  // namespace

void ScreenDisplay::runStarted() {
    console_.setWindow(1, 1, 80, 24);
    console_.clearWindow();
    console_.moveCursor(1, 6);
    console_.write("Computing ");
    console_.flush();  // the data file may take long to open
}

void ScreenDisplay::filesWriting() {
    console_.flush();
}

void ScreenDisplay::stillReading() {
    console_.checkBreak();  // Ctrl-Break, or a signal, during a long line
}

void ScreenDisplay::componentRead() {
    console_.writeCharacter(ProgressMark, 1);
}

void ScreenDisplay::writingStarted() {
    console_.clearWindow();
    console_.moveCursor(1, 6);
    console_.write("Writing output ");
}

void ScreenDisplay::componentWritten() {
    console_.writeCharacter(ProgressMark, 1);
}

void ScreenDisplay::outputsWritten(const OutputNames& names) {
    console_.writeLine();
    console_.writeLine();
    writeLabelledName(console_, "  Output summary file : ", names.summaryFileName);
    console_.writeLine();
    console_.writeLine();
    writeLabelledName(console_, "Aggregation data file : ", names.aggregationFileName);
    console_.writeLine();
    console_.writeLine();
    console_.flush();
}

void ScreenDisplay::noComponents() {
    console_.writeLine();
    console_.writeLine();
    console_.writeLine("       *** No Components ***");
    console_.flush();
}

void ScreenDisplay::outputNamesRefused(const OutputNames& names, OutputRefusal why) {
    console_.writeLine();
    console_.writeLine();
    console_.writeLine("       *** Output file names not usable ***");
    console_.writeLine();
    writeLabelledName(console_, "  Output summary file : ", names.summaryFileName);
    console_.writeLine();
    writeLabelledName(console_, "Aggregation data file : ", names.aggregationFileName);
    console_.writeLine();
    console_.writeLine();
    if (why == OutputRefusal::NotAFile) {
        console_.writeLine("  One is a device or a FIFO, not a file; it is left alone.");
        console_.writeLine("  Rename the data file or remove that name; no file was written.");
    } else {
        console_.writeLine("  They must differ from each other and from the data file.");
        console_.writeLine("  Rename the data file; no file was written.");
    }
    console_.flush();
}

void ScreenDisplay::tooManyComponents() {
    console_.writeLine();
    console_.writeLine();
    console_.writeLine("       *** More than 992 components ***");
    console_.writeLine();
    console_.writeLine("  KAVREN computes at most 992 components; no file was written.");
    console_.flush();
}

void runComputation(Console& console, const Clock& clock, const std::string& dataFileName) {
    ScreenDisplay display(console);
    throw ProgramEnd{computeDataFile(display, clock, dataFileName)};
}

}  // namespace kavren
