#pragma once

#include <string_view>

namespace kavren {

// The operations of the file layer that a test can make fail.
enum class FileOperation {
    Open,         // opening an existing file (for reading, or to claim it for writing)
    Create,       // creating a file
    Read,         // one read from the system
    Write,        // one write to the system (a buffer handed over)
    Permissions,  // setting a new file's permission bits
    Sync,         // waiting for a file or a directory to reach the medium
    Close,
    Rename,
    Link,
    Remove,
};

const char* fileOperationName(FileOperation operation);

// A test's say in the file layer: asked before each operation, it gives 0 to let it go
// ahead or the system's error code it is to fail with instead. A failed close still lets
// the file go, as the system's close does.
class FileFaults {
  public:
    virtual ~FileFaults() = default;
    virtual int before(FileOperation operation, std::string_view path) = 0;
};

// Puts `faults` in charge of the file layer until it is replaced; nullptr (the program's
// own state) lets every operation go ahead. This is the one process-wide seam of the
// file layer, for tests only: the program itself never sets it.
void setFileFaults(FileFaults* faults);

// 0, or the error code the installed faults give for this operation.
int injectedFault(FileOperation operation, std::string_view path);

}  // namespace kavren
