#include "data/save_assessment.h"

#include <cerrno>
#include <new>
#include <string>

#include "base/program_end.h"
#include "data/data_file_text.h"
#include "data/file_rewrite.h"
#include "data/files.h"
#include "data/replacement_check.h"
#include "data/replacement_file.h"

namespace kavren {

namespace {

constexpr const char* Location = "saveAssessment";
constexpr const char* NotAFileText = "Not a file (a device, a FIFO or a socket): ";

[[noreturn]] void fail(int code, const std::string& fileName) {
    throw fileOperationError(code, Location, fileName);
}

// `target` is where the file really lives; failures name the file as the user gave it
// (in the file system's spelling, as every file name in a run-time error report). With
// `expected`, a file found there in another version is left as it is.
SaveResult replaceDataFile(const SystemPath& target, const Assessment& assessment,
                           const std::string& shownName, FileVersion* expected) {
    // A device, a FIFO or a socket is never replaced by a file (as root, a rename over
    // /dev/null would replace the system's node).
    if (replacementRefusal(target) == ReplacementRefusal::NotAFile) {
        throw RuntimeError{ENXIO, Location, NotAFileText + shownName};
    }
    const bool replacing = currentVersion(target).exists;
    if (replacing) {
        if (int code = checkWritable(target)) {
            fail(code, shownName);
        }
    }
    FileRewrite rewrite;
    if (int code = rewrite.prepare(target, dataFileText(assessment), replacing, true)) {
        fail(code, shownName);
    }
    // As late as can be, right before the old contents go: a file that is gone since
    // loses nothing by the save, one that is there in another version would.
    if (expected != nullptr) {
        const FileVersion found = currentVersion(target);
        if (found.exists && found != *expected) {
            *expected = found;
            return SaveResult::ChangedOnDisk;
        }
    }
    if (int code = rewrite.commit()) {
        fail(code, shownName);
    }
    // The new contents are in place; making that durable is worth a try, but the save has
    // succeeded.
    rewrite.finish();
    syncDirectory(directoryOf(target));
    if (expected != nullptr) {
        *expected = currentVersion(target);
    }
    return SaveResult::Saved;
}

SaveResult save(std::string_view fileName, Assessment& assessment, FileVersion* expected) {
    SaveResult result;
    try {
        const FileName name(fileName);
        result =
            replaceDataFile(resolveFileTarget(name), assessment, name.system().bytes(), expected);
    } catch (const std::bad_alloc&) {
        throw RuntimeError{HeapOverflow, Location, "no memory while saving"};
    }
    if (result == SaveResult::Saved) {
        // Only now that the file holds them are the components let go: after a failure
        // the assessment is whole, and can be saved again.
        for (std::unique_ptr<Component>& slot : assessment.components) {
            slot.reset();
        }
    }
    return result;
}

}  // namespace

SaveResult saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment,
                                    FileVersion& version) {
    return save(fileName, assessment, &version);
}

void saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment) {
    save(fileName, assessment, nullptr);
}

}  // namespace kavren
