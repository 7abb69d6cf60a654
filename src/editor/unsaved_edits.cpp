#include "editor/unsaved_edits.h"

#include "base/locale_text.h"
#include "data/data_file_text.h"
#include "data/files.h"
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
    // The names as the file system spells them, shown safely after the terminal is back.
    auto shown = [](const std::string& name) {
        return printableText(FileName(name).system().bytes(), LocaleCharset::current());
    };
    ProgramEnd kept = end;
    kept.note =
        "Unsaved changes to " + shown(dataFileName) + " kept in " + shown(recoveryName) + "\n";
    return kept;
}

}  // namespace kavren
