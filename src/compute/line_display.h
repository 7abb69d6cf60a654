#pragma once

#include <initializer_list>
#include <string>

#include "base/text_output.h"
#include "compute/run_display.h"

namespace kavren {

// The run without a screen: what the screen would show, as plain lines (no progress
// marks, no colours), for a run from a script:
//
//     Computing BASIN.DAT
//       Output summary file : BASIN.KVL
//     Aggregation data file : BASIN.AGG
//
// or, after the first line, "*** No Components ***" or the refusal with its reason.
// At each progress call a signal recorded by the program's handler (Ctrl-C, SIGTERM ...)
// stops the run: ProgramEnd with the exit code for that signal.
class LineDisplay : public RunDisplay {
  public:
    LineDisplay(TextOutput& out, std::string dataFileName)
        : out_(out), dataFileName_(std::move(dataFileName)) {}

    void runStarted() override;
    void stillReading() override;
    void componentRead() override;
    void writingStarted() override;
    void componentWritten() override;
    void filesWriting() override {}
    void outputsWritten(const OutputNames& names) override;
    void noComponents() override;
    void outputNamesRefused(const OutputNames& names, OutputRefusal why) override;
    void tooManyComponents() override;

  private:
    void line(const std::string& text);
    // The lines written at once, as one piece of output.
    void lines(std::initializer_list<std::string> texts);

    TextOutput& out_;
    std::string dataFileName_;
};

}  // namespace kavren
