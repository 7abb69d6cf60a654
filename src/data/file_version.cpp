#include "data/file_version.h"

namespace kavren {

FileVersion versionOf(const struct stat& info) {
    return FileVersion{true,
                       info.st_dev,
                       info.st_ino,
                       info.st_size,
                       static_cast<std::int64_t>(info.st_mtim.tv_sec),
                       info.st_mtim.tv_nsec};
}

FileVersion currentVersion(const FileName& name) {
    const SystemPath path = resolveFileTarget(name);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return FileVersion{};
    }
    return versionOf(info);
}

}  // namespace kavren
