#include "editor/unsaved_edits.h"

#include "data/data_file_text.h"
#include "data/recovery_file.h"

namespace kavren {

UnsavedEdits::UnsavedEdits(const Assessment& loaded) : loadedText_(dataFileText(loaded)) {}

bool UnsavedEdits::pendingIn(const Assessment& current) const {
    return !saved_ && dataFileText(current) != loadedText_;
}

ProgramEnd keepUnsavedEdits(const ProgramEnd& end, const UnsavedEdits& edits,
                            const Assessment& assessment, const std::string& dataFileName) {
    if (signalOfExit(end.exitCode) == 0 || !edits.pendingIn(assessment)) {
        return end;
    }
    const std::string recoveryName = writeRecoveryFile(dataFileName, assessment);
    ProgramEnd kept = end;
    kept.note = "Unsaved changes to " + dataFileName + " kept in " + recoveryName + "\n";
    return kept;
}

}  // namespace kavren
