#pragma once

#include "compute/output_names.h"

namespace kavren {

// Where a computation run shows what it does: on the screen of the interactive program,
// or as plain lines when it runs without one. The run calls these in its order of work;
// a display that shows nothing for a call simply ignores it.
//
// The progress calls are also where a run may be stopped from outside: the screen's
// console checks for Ctrl-Break there, a display without a screen for a signal. Either
// way the display throws ProgramEnd, and the run leaves no output file behind.
class RunDisplay {
  public:
    virtual ~RunDisplay() = default;

    virtual void runStarted() = 0;        // before the data file is opened
    virtual void stillReading() = 0;      // now and then while the data file is read
    virtual void componentRead() = 0;     // each component, as it is read
    virtual void writingStarted() = 0;    // the OUTPUT rows begin
    virtual void componentWritten() = 0;  // each OUTPUT row
    virtual void filesWriting() = 0;      // before the output files are written

    // The ends of a run, each after the files have been dealt with.
    virtual void outputsWritten(const OutputNames& names) = 0;
    virtual void noComponents() = 0;
    // Nothing was written: the output names reach each other or the data file, or one
    // reaches what is not a file (`why`).
    virtual void outputNamesRefused(const OutputNames& names, OutputRefusal why) = 0;
    // Nothing was written: the data file holds more components than a run can take.
    virtual void tooManyComponents() = 0;
};

}  // namespace kavren
