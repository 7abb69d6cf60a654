#pragma once

#include <sys/stat.h>

#include "data/file_version.h"
#include "data/files.h"

namespace kavren {

// A name taken for writing a file by replacement. Claiming opens the file the name
// reaches for writing, without truncating it and without blocking; where there is none
// yet (a dangling link included) it is created empty, at the place the link leads to.
// The file's identity then tells whether two names reach one file, and opening it tells
// whether it may be written. A file created by the claim is removed again when this goes
// out of scope, unless it has been kept.
class FileClaim {
  public:
    FileClaim() = default;
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    ~FileClaim();

    // 0 or the system's error code (EISDIR for a directory, EACCES for a file that may
    // not be written, ...). A name that reaches a device, a FIFO or a socket is claimed
    // without opening it, as notAFile(): it must not be written.
    int claim(const FileName& name);

    bool notAFile() const { return notAFile_; }

    const FileIdentity& identity() const { return identity_; }
    // Where the file really lives: the resolved name with links followed.
    const SystemPath& target() const { return target_; }
    bool created() const { return created_; }
    // The file as it was claimed (fstat): its owner, group, mode and names.
    const struct stat& status() const { return status_; }
    // The file has been replaced by the new contents: nothing to remove.
    void keep() { kept_ = true; }

  private:
    FileIdentity identity_;
    SystemPath target_;
    struct stat status_ {};
    bool created_ = false;
    bool kept_ = false;
    bool notAFile_ = false;
};

}  // namespace kavren
