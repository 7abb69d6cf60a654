#include "data/file_claim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/file_faults.h"
#include "data/files.h"
#include "data/name_matching.h"
#include "data/replacement_check.h"

namespace kavren {

namespace {

// The file's place as an absolute name, for a name that is no link: the working directory
// before a relative one. A name with "." or ".." in it is made canonical instead.
SystemPath wherePathLeads(const SystemPath& path) {
    const std::string& bytes = path.bytes();
    const std::string wrapped = "/" + bytes + "/";
    if (wrapped.find("/./") != std::string::npos || wrapped.find("/../") != std::string::npos) {
        return resolveFileTarget(path);
    }
    if (bytes.starts_with('/')) {
        return path;
    }
    const std::string directory = workingDirectory();
    if (directory.empty()) {
        return resolveFileTarget(path);
    }
    return SystemPath::matched(directory + (directory.ends_with('/') ? "" : "/") + bytes);
}

}  // namespace

FileClaim::~FileClaim() {
    if (created_ && !kept_) {
        forgetNameStatuses();
        ::unlink(target_.c_str());
    }
}

int FileClaim::claim(const FileName& name) {
    const SystemPath path = resolveFileName(name);
    constexpr int Flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (int fault = injectedFault(FileOperation::Open, path.bytes())) {
        return fault;
    }
    // The name itself first: only a link needs following, to the file it reaches.
    struct stat named {};
    const bool there = nameStatus(path.bytes(), named);
    const bool isLink = there && S_ISLNK(named.st_mode);
    const bool reachesFile = isLink ? replacementRefusal(path) != ReplacementRefusal::NotAFile
                                    : !there || kindOfMode(named.st_mode) != FileKind::Other;
    if (!reachesFile) {
        // A device or a FIFO is not even opened: opening some devices acts on them.
        notAFile_ = true;
        return 0;
    }
    int fd = ::open(path.c_str(), Flags);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // Not there, or a link to nothing yet: create it where the name leads.
        forgetNameStatuses();
        fd = ::open(path.c_str(), Flags | O_CREAT, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        return errno;
    }
    struct stat info;
    int code = ::fstat(fd, &info) == 0 ? 0 : errno;
    ::close(fd);
    target_ = isLink ? resolveFileTarget(path) : wherePathLeads(path);
    created_ = created;
    if (code != 0) {
        return code;
    }
    notAFile_ = !S_ISREG(info.st_mode);
    identity_ = identityOf(info);
    status_ = info;
    return 0;
}

}  // namespace kavren
