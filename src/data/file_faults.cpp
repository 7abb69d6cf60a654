#include "data/file_faults.h"

namespace kavren {

namespace {

FileFaults* installedFaults = nullptr;

}  // namespace

const char* fileOperationName(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open:
            return "open";
        case FileOperation::Create:
            return "create";
        case FileOperation::Read:
            return "read";
        case FileOperation::Write:
            return "write";
        case FileOperation::Permissions:
            return "permissions";
        case FileOperation::Sync:
            return "sync";
        case FileOperation::Close:
            return "close";
        case FileOperation::Rename:
            return "rename";
        case FileOperation::Link:
            return "link";
        case FileOperation::Remove:
            return "remove";
    }
    return "?";
}

void setFileFaults(FileFaults* faults) {
    installedFaults = faults;
}

int injectedFault(FileOperation operation, std::string_view path) {
    return installedFaults == nullptr ? 0 : installedFaults->before(operation, path);
}

}  // namespace kavren
