#pragma once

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
    void componentRead() override;
    void writingStarted() override;
    void componentWritten() override;
    void filesWriting() override;
    void outputsWritten(const OutputNames& names) override;
    void noComponents() override;
    void outputNamesRefused(const OutputNames& names) override;
    void tooManyComponents() override;

  private:
    Console& console_;
};

}  // namespace kavren
