#include "data/file_version.h"

namespace kavren {

namespace {

// The version of the file at `path` (links followed by the system), or that of no file.
FileVersion versionAt(const SystemPath& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return FileVersion{};
    }
    return versionOf(info);
}

}  // namespace

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{true, info.st_dev, info.st_ino};
}

FileVersion versionOf(const struct stat& info) {
    return FileVersion{identityOf(info), info.st_size,
                       static_cast<std::int64_t>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
}

FileIdentity identifyFile(const FileName& name) {
    return versionAt(resolveFileName(name));
}

FileIdentity identifyFile(const InputFile& file) {
    return identityOf(file.status());
}

FileVersion currentVersion(const FileName& name) {
    return versionAt(resolveFileTarget(name));
}

}  // namespace kavren
