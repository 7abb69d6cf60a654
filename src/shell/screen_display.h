#pragma once

#include <string>

#include "base/clock.h"
#include "compute/run_display.h"
#include "console/console.h"

namespace kavren {

// The run as the interactive program shows it: "Computing " and a mark per component,
// "Writing output " and a mark per row, then the closing screen with both names, or the
// note that ends the run early. The text window is rows 1 to 24 from the start of the run.
class ScreenDisplay : public RunDisplay {
  public:
    explicit ScreenDisplay(Console& console) : console_(console) {}

    void runStarted() override;
    void stillReading() override;
    void componentRead() override;
    void writingStarted() override;
    void componentWritten() override;
    void filesWriting() override;
    void outputsWritten(const OutputNames& names) override;
    void noComponents() override;
    void outputNamesRefused(const OutputNames& names, OutputRefusal why) override;
    void tooManyComponents() override;

  private:
    Console& console_;
};

// The computation as the menus start it: on the screen, then the end of the program
// (ProgramEnd with the run's exit code). Never returns.
[[noreturn]] void runComputation(Console& console, const Clock& clock,
                                 const std::string& dataFileName);

}  // namespace kavren
