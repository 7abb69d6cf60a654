#pragma once

#include <sys/stat.h>  // IWYU pragma: keep (struct stat below must be the system's, not a new one)
#include <sys/types.h>

#include <cstdint>

#include "data/files.h"

namespace kavren {

// What a file is at one moment, as far as telling whether it has been changed since: the
// file the name reaches (device and inode), its size and its time of last change to the
// nanosecond. A name that reaches no file has the version of no file.
struct FileVersion {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The version of the file behind `info`.
FileVersion versionOf(const struct stat& info);

// The version of the file that `name` reaches now, links followed, as the file layer
// resolves the name; that of no file when there is none (or it cannot be looked at).
FileVersion currentVersion(const FileName& name);

}  // namespace kavren
