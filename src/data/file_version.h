#pragma once

#include <sys/stat.h>  // IWYU pragma: keep (struct stat below must be the system's, not a new one)

#include <cstdint>

#include "data/files.h"

namespace kavren {

// Which file a name reaches: the device and inode of the file behind it, links followed. A
// name that reaches no file has the identity of no file.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;

    bool sameFileAs(const FileIdentity& other) const {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a file is at one moment, as far as telling whether it has been changed since: which
// file it is, its size and its time of last change to the nanosecond.
struct FileVersion : FileIdentity {
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The identity and the version of the file behind `info`.
FileIdentity identityOf(const struct stat& info);
FileVersion versionOf(const struct stat& info);

// The identity of the file `name` reaches as the file layer resolves the name, the system
// following any link; not `exists` when there is no such file (or it cannot be looked at).
FileIdentity identifyFile(const FileName& name);
// The identity of an open file.
FileIdentity identifyFile(const InputFile& file);

// The version of the file that `name` reaches now, the links followed as the file layer
// follows them to the place a save writes; that of no file when there is none (or it cannot
// be looked at).
FileVersion currentVersion(const FileName& name);

}  // namespace kavren
