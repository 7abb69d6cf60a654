#pragma once

#include <ctime>
#include <string>
#include <utility>

#include "console/console.h"
#include "data/assessment.h"
#include "data/file_version.h"
#include "editor/unsaved_edits.h"

namespace kavren {

// The recovery file an assessment was loaded from, and when it was last changed.
struct RecoverySource {
    std::string name;  // empty: the assessment came from the data file
    struct timespec written {};
};

// Everything the editor's steps work on while one assessment is edited: where it is shown,
// the assessment and its file's names, what is not saved yet and the data file as loaded or
// as last saved.
struct EditingSession {
    EditingSession(Console& console, const std::string& dataFileName, Assessment& assessment,
                   RecoverySource recovery, FileVersion version)
        : console(console),
          dataFileName(dataFileName),
          assessment(assessment),
          recovery(std::move(recovery)),
          version(version),
          edits(assessment) {}

    Console& console;
    const std::string& dataFileName;
    Assessment& assessment;
    const RecoverySource recovery;
    // A file that another program has changed since it was loaded or saved is not saved
    // over at once, but the next try does.
    FileVersion version;
    UnsavedEdits edits;
};

}  // namespace kavren
