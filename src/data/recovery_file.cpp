#include "data/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/locale_categories.h"
#include "base/program_end.h"
#include "base/text_codes.h"
#include "data/data_file_text.h"
#include "data/field_reader.h"
#include "data/files.h"
#include "data/load_assessment.h"
#include "data/replacement_file.h"

namespace kavren {

namespace {

constexpr const char* Location = "writeRecoveryFile";
constexpr const char* ReadLocation = "readRecoveryFile";

// Removes the file this run created when writing it did not finish.
class PartialFile {
  public:
    explicit PartialFile(OutputFile& file) : file_(file) {}
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile() {
        if (!done_) {
            file_.close();
            removeFile(file_.path());
        }
    }
    void done() { done_ = true; }

  private:
    OutputFile& file_;
    bool done_ = false;
};

bool newerThan(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Opens `name` for reading when it is a recovery file and reads its tag line: 0 or why not.
int openRecoveryFile(const FileName& name, InputFile& file) {
    const int opened = file.open(name, Links::Refuse);
    if (opened == ELOOP || opened == EISDIR || opened == ENXIO) {
        return NotARecoveryFile;  // a link, a directory, a FIFO or a device
    }
    if (opened != 0) {
        return opened;
    }
    if (file.status().st_uid != ::geteuid()) {
        // Another user's (in a shared directory): never offered, loaded or removed.
        file.close();
        return NotARecoveryFile;
    }
    try {
        // One byte more than the tag, so that a longer first line is told apart.
        if (readField(file, RecoveryFileTag.size() + 1, ReadLocation) != RecoveryFileTag) {
            file.close();
            return NotARecoveryFile;
        }
    } catch (const RuntimeError& error) {
        file.close();
        return error.number;
    }
    return 0;
}

}  // namespace

std::string recoveryFileName(std::string_view dataFileName, int number) {
    std::string name(dataFileName);
    name += ".SAV";
    if (number > 0) {
        name += std::to_string(number);
    }
    return name;
}

std::string recoveryFileText(const Assessment& assessment) {
    const std::string data = dataFileText(assessment);
    return std::string(RecoveryFileTag) + std::string(LineEnd) +
           data.substr(DataFileTag.size() + LineEnd.size());
}

std::string writeRecoveryFile(std::string_view dataFileName, const Assessment& assessment) {
    const std::string text = recoveryFileText(assessment);
    // The copy is never readable by more people than the data file is.
    unsigned mode = 0666;
    if (filePermissions(dataFileName, mode) == 0) {
        mode &= 0666;
    }
    for (int number = 0; number <= MaxRecoveryNumber; ++number) {
        std::string name = recoveryFileName(dataFileName, number);  // moved out when written
        OutputFile file;
        const int created = file.create(name, Creation::Exclusive, mode);
        if (created == EEXIST) {
            continue;
        }
        const std::string shown = FileName(name).system().bytes();
        if (created != 0) {
            throw fileOperationError(created, Location, shown);
        }
        PartialFile partial(file);
        if (int code = file.write(text)) {
            throw fileOperationError(code, Location, shown);
        }
        if (int code = file.syncToDisk()) {
            throw fileOperationError(code, Location, shown);
        }
        if (int code = file.close()) {
            throw fileOperationError(code, Location, shown);
        }
        partial.done();
        // The new name made durable too, as a save's is; the file is whole without it, so a
        // failure here does not undo the keeping.
        syncDirectory(directoryOf(file.path()));
        return name;
    }
    throw fileOperationError(
        EEXIST, Location,
        FileName(recoveryFileName(dataFileName, MaxRecoveryNumber)).system().bytes());
}

std::string recoveryProblemText(int code) {
    switch (code) {
        case 0:
            return "";
        case NotARecoveryFile:
            return "it is not a recovery file written by KAVREN";
        case TooManyRecovered:
            return "it holds more than " + std::to_string(MaxComponents) + " components";
        default:
            return systemErrorText(code);
    }
}

int checkRecoveryFile(const FileName& name, struct timespec& written) {
    InputFile file;
    if (const int problem = openRecoveryFile(name, file)) {
        return problem;
    }
    written = file.modified();
    return file.close();
}

std::optional<FoundRecovery> findRecoveryFile(std::string_view dataFileName) {
    std::optional<FoundRecovery> newest;
    for (int number = 0; number <= MaxRecoveryNumber; ++number) {
        const std::string name = recoveryFileName(dataFileName, number);
        struct timespec written {};
        if (checkRecoveryFile(name, written) != 0) {
            continue;
        }
        // Of two changed at the same moment, the later name, which is taken later.
        if (!newest || !newerThan(newest->written, written)) {
            newest = FoundRecovery{name, written, false};
        }
    }
    struct stat data;
    if (newest && ::stat(resolveFileName(dataFileName).c_str(), &data) == 0) {
        newest->olderThanDataFile = newerThan(data.st_mtim, newest->written);
    }
    return newest;
}

int loadRecoveryFile(const FileName& name, Assessment& assessment, struct timespec& written,
                     const ReadCheck& check) {
    clearAssessment(assessment);
    InputFile file;
    if (const int problem = openRecoveryFile(name, file)) {
        return problem;
    }
    written = file.modified();
    file.watch(check);
    LoadResult loaded = LoadResult::Loaded;
    try {
        loaded = loadAssessmentAfterTag(file, assessment);
    } catch (const RuntimeError& error) {
        clearAssessment(assessment);
        file.close();
        return error.number;
    }
    if (const int closed = file.close()) {
        clearAssessment(assessment);
        return closed;
    }
    return loaded == LoadResult::TooManyComponents ? TooManyRecovered : 0;
}

int removeRecoveryFile(const FileName& name) {
    struct timespec written {};
    if (const int problem = checkRecoveryFile(name, written)) {
        return problem;
    }
    return removeFile(name);
}

void removeRecoveriesUpTo(std::string_view dataFileName, const struct timespec& written) {
    for (int number = 0; number <= MaxRecoveryNumber; ++number) {
        const std::string name = recoveryFileName(dataFileName, number);
        struct timespec changed {};
        if (checkRecoveryFile(name, changed) == 0 && !newerThan(changed, written)) {
            removeFile(name);
        }
    }
}

}  // namespace kavren
