#include "data/recovery_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "base/program_end.h"
#include "data/data_file_text.h"
#include "data/file_claim.h"
#include "data/files.h"

namespace kavren {

namespace {

constexpr const char* Location = "writeRecoveryFile";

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

}  // namespace

std::string recoveryFileName(std::string_view dataFileName, int number) {
    const std::size_t slash = dataFileName.rfind('/');
    const std::size_t partStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = dataFileName.rfind('.');
    if (dot == std::string_view::npos || dot < partStart) {
        dot = dataFileName.size();
    }
    std::string name(dataFileName.substr(0, dot));
    name += ".SAV";
    if (number > 0) {
        name += std::to_string(number);
    }
    return name;
}

std::string writeRecoveryFile(std::string_view dataFileName, const Assessment& assessment) {
    const std::string text = dataFileText(assessment);
    const std::string shownName(dataFileName);
    // The copy is never readable by more people than the data file is.
    unsigned mode = 0666;
    if (filePermissions(dataFileName, mode) == 0) {
        mode &= 0666;
    }
    for (int number = 0; number <= MaxRecoveryNumber; ++number) {
        const std::string name = recoveryFileName(dataFileName, number);
        OutputFile file;
        const int created = file.create(name, Creation::Exclusive, mode);
        if (created == EEXIST) {
            continue;
        }
        if (created != 0) {
            throw fileOperationError(created, Location, name);
        }
        PartialFile partial(file);
        if (int code = file.write(text)) {
            throw fileOperationError(code, Location, name);
        }
        if (int code = file.syncToDisk()) {
            throw fileOperationError(code, Location, name);
        }
        if (int code = file.close()) {
            throw fileOperationError(code, Location, name);
        }
        partial.done();
        return name;
    }
    throw fileOperationError(EEXIST, Location, recoveryFileName(shownName, MaxRecoveryNumber));
}

std::optional<std::string> findRecoveryFile(std::string_view dataFileName) {
    const FileIdentity data = identifyFile(dataFileName);
    std::optional<std::string> newest;
    struct timespec newestTime {};
    for (int number = 0; number <= MaxRecoveryNumber; ++number) {
        const std::string name = recoveryFileName(dataFileName, number);
        struct stat info;
        if (::stat(resolveFileName(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        if (identifyFile(name).sameFileAs(data)) {
            continue;
        }
        if (!newest || newerThan(info.st_mtim, newestTime)) {
            newest = name;
            newestTime = info.st_mtim;
        }
    }
    return newest;
}

}  // namespace kavren
