#pragma once

#include <string>

#include "base/program_end.h"
#include "data/assessment.h"

namespace kavren {

// Tells whether the editor's assessment holds edits that are not in any file: it differs
// from the assessment as it was loaded, compared as the data file each would write (so a
// field typed back to its old text is no change), and it has not been saved since.
class UnsavedEdits {
  public:
    explicit UnsavedEdits(const Assessment& loaded);

    // The assessment is in the data file now: nothing is left unsaved.
    void saved() { saved_ = true; }
    bool pendingIn(const Assessment& current) const;

  private:
    std::string loadedText_;
    bool saved_ = false;
};

// The end to pass on when `end` reaches the editor. After a signal, with edits pending, the
// assessment is first written to a recovery file beside `dataFileName` and the end carries a
// note naming it; writing it may throw RuntimeError (nothing is then left half written).
ProgramEnd keepUnsavedEdits(const ProgramEnd& end, const UnsavedEdits& edits,
                            const Assessment& assessment, const std::string& dataFileName);

}  // namespace kavren
