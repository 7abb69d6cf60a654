#include "data/save_assessment.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <random>
#include <string>

#include "base/program_end.h"
#include "base/text_codes.h"
#include "data/files.h"

namespace kavren {

namespace {

constexpr const char* Location = "saveAssessment";
constexpr int TemporaryNameAttempts = 100;

[[noreturn]] void fail(int code, std::string_view fileName) {
    throw fileOperationError(code, Location, fileName);
}

// The directory part of `path` with its final slash, or "" for the current directory.
SystemPath directoryOf(const SystemPath& path) {
    std::size_t slash = path.bytes().rfind('/');
    return SystemPath(slash == std::string::npos ? std::string()
                                                 : path.bytes().substr(0, slash + 1));
}

SystemPath temporaryName(const SystemPath& target, unsigned random) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", random);
    return target + suffix;
}

// The new contents on their way to the data file's place. Unless committed, the file is
// closed and removed when this goes out of scope.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (created_ && !committed_) {
            file_.close();
            removeFile(file_.path());
        }
    }

    // Creates a file of a name not yet taken beside `target`; 0 or the error code.
    int create(const SystemPath& target) {
        std::random_device source;
        unsigned random = static_cast<unsigned>(::getpid());
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            random = random * 2654435761u + source();
            int code = file_.create(temporaryName(target, random), Creation::Exclusive);
            if (code != EEXIST) {
                created_ = code == 0;
                return code;
            }
        }
        return EEXIST;
    }

    OutputFile& file() { return file_; }
    void commit() { committed_ = true; }

  private:
    OutputFile file_;
    bool created_ = false;
    bool committed_ = false;
};

void writeLine(OutputFile& file, std::string_view text, const SystemPath& fileName) {
    if (int code = file.write(text)) {
        fail(code, fileName);
    }
    if (int code = file.write(LineEnd)) {
        fail(code, fileName);
    }
}

void writeContents(OutputFile& file, Assessment& assessment, const SystemPath& fileName) {
    writeLine(file, DataFileTag, fileName);
    writeLine(file, assessment.projectName.view(), fileName);
    writeLine(file, assessment.assessmentName.view(), fileName);
    writeLine(file, assessment.units.view(), fileName);
    writeLine(file, assessment.dependency.view(), fileName);
    for (std::unique_ptr<Component>& slot : assessment.components) {
        if (slot == nullptr) {
            continue;
        }
        writeLine(file, slot->name.view(), fileName);
        writeLine(file, slot->minimum.view(), fileName);
        writeLine(file, slot->mode.view(), fileName);
        writeLine(file, slot->maximum.view(), fileName);
        slot.reset();
    }
}

void replaceDataFile(const SystemPath& target, Assessment& assessment) {
    unsigned oldMode = 0;
    bool replacing = filePermissions(target, oldMode) == 0;
    if (replacing) {
        if (int code = checkWritable(target)) {
            fail(code, target);
        }
    }

    TemporaryFile temporary;
    if (int code = temporary.create(target)) {
        fail(code, target);
    }
    OutputFile& file = temporary.file();
    if (replacing) {
        if (int code = file.setPermissions(oldMode)) {
            fail(code, target);
        }
    }
    writeContents(file, assessment, target);
    if (int code = file.syncToDisk()) {
        fail(code, target);
    }
    if (int code = file.close()) {
        fail(code, target);
    }
    if (int code = renameFile(file.path(), target)) {
        fail(code, target);
    }
    temporary.commit();
    // The rename is done; making it durable is worth a try, but the save has succeeded.
    syncDirectory(directoryOf(target));
}

}  // namespace

void saveAssessment(std::string_view fileName, Assessment& assessment) {
    try {
        replaceDataFile(resolveFileTarget(fileName), assessment);
    } catch (const std::bad_alloc&) {
        throw RuntimeError{HeapOverflow, Location, "no memory while saving"};
    }
}

}  // namespace kavren
