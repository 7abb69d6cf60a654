#include "data/replacement_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

namespace kavren {

namespace {

constexpr int TemporaryNameAttempts = 100;

SystemPath temporaryName(const SystemPath& target, std::string_view extension, unsigned random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.", random);
    return nameBeside(target, std::string(suffix).append(extension));
}

}  // namespace

SystemPath nameBeside(const SystemPath& target, std::string_view suffix) {
    const std::string& bytes = target.bytes();
    const std::size_t slash = bytes.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The file system's own limit where it says one, and is stricter than the usual.
    const std::string directory = nameStart == 0 ? std::string(".") : bytes.substr(0, nameStart);
    const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    const std::size_t longest =
        limit > 0 && limit < NAME_MAX ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::size_t room = longest > suffix.size() ? longest - suffix.size() : 0;
    const std::size_t nameLength = std::min(bytes.size() - nameStart, room);
    return SystemPath(bytes.substr(0, nameStart + nameLength)) + suffix;
}

SystemPath directoryOf(const SystemPath& path) {
    const std::string& bytes = path.bytes();
    std::size_t slash = bytes.rfind('/');
    return SystemPath(slash == std::string::npos ? std::string() : bytes.substr(0, slash + 1));
}

ReplacementFile::~ReplacementFile() {
    if (created_ && !replaced_) {
        file_.close();
        removeFile(file_.path());
    }
}

int ReplacementFile::create(const SystemPath& target, std::string_view extension, unsigned mode) {
    target_ = target;
    std::random_device source;
    unsigned random = static_cast<unsigned>(::getpid());
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        random = random * 2654435761u + source();
        int code =
            file_.create(temporaryName(target, extension, random), Creation::Exclusive, mode);
        if (code != EEXIST) {
            created_ = code == 0;
            return code;
        }
    }
    return EEXIST;
}

int ReplacementFile::replaceTarget() {
    if (!created_ || file_.isOpen()) {
        return EBADF;
    }
    if (int code = renameFile(file_.path(), target_)) {
        return code;
    }
    replaced_ = true;
    return 0;
}

}  // namespace kavren
