#include "data/save_assessment.h"

#include <new>
#include <string>

#include "base/program_end.h"
#include "data/data_file_text.h"
#include "data/files.h"
#include "data/replacement_file.h"

namespace kavren {

namespace {

constexpr const char* Location = "saveAssessment";

[[noreturn]] void fail(int code, const std::string& fileName) {
    throw fileOperationError(code, Location, fileName);
}

// `target` is where the file really lives; failures name the file as the user gave it
// (in the file system's spelling, as every file name in a run-time error report).
void replaceDataFile(const SystemPath& target, const Assessment& assessment,
                     const std::string& shownName) {
    unsigned oldMode = 0;
    bool replacing = filePermissions(target, oldMode) == 0;
    if (replacing) {
        if (int code = checkWritable(target)) {
            fail(code, shownName);
        }
    }

    ReplacementFile temporary;
    if (int code = temporary.create(target)) {
        fail(code, shownName);
    }
    OutputFile& file = temporary.file();
    if (replacing) {
        if (int code = file.setPermissions(oldMode)) {
            fail(code, shownName);
        }
    }
    if (int code = file.write(dataFileText(assessment))) {
        fail(code, shownName);
    }
    if (int code = file.syncToDisk()) {
        fail(code, shownName);
    }
    if (int code = file.close()) {
        fail(code, shownName);
    }
    if (int code = temporary.replaceTarget()) {
        fail(code, shownName);
    }
    // The rename is done; making it durable is worth a try, but the save has succeeded.
    syncDirectory(directoryOf(target));
}

}  // namespace

void saveAndReleaseAssessment(std::string_view fileName, Assessment& assessment) {
    try {
        const FileName name(fileName);
        replaceDataFile(resolveFileTarget(name), assessment, name.system().bytes());
    } catch (const std::bad_alloc&) {
        throw RuntimeError{HeapOverflow, Location, "no memory while saving"};
    }
    // Only now that the file holds them are the components let go: after a failure the
    // assessment is whole, and can be saved again.
    for (std::unique_ptr<Component>& slot : assessment.components) {
        slot.reset();
    }
}

}  // namespace kavren
