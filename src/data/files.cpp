#include "data/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/upper_case.h"
#include "data/file_faults.h"

namespace kavren {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr std::size_t WriteThreshold = 64 * 1024;

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperCase(static_cast<std::uint8_t>(x)) ==
                      upperCase(static_cast<std::uint8_t>(y));
           });
}

// The directory entry matching `component` case-insensitively that sorts first, if any.
bool findInexactMatch(const std::string& directory, std::string_view component,
                      std::string& match) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return false;
    }
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        if (equalIgnoringCase(entryName, component) && (!found || entryName < match)) {
            match = std::string(entryName);
            found = true;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string resolveFileName(std::string_view name) {
    std::string resolved;
    std::size_t start = 0;
    if (!name.empty() && name[0] == '/') {
        resolved.push_back('/');
        start = 1;
    }
    bool matching = true;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        std::string_view component = name.substr(start, end - start);
        std::string candidate = resolved;
        candidate.append(component);
        if (matching && !component.empty() && component != "." && component != ".." &&
            !exists(candidate)) {
            std::string match;
            if (findInexactMatch(resolved, component, match)) {
                candidate = resolved + match;
            } else {
                matching = false;
            }
        }
        resolved = candidate;
        if (slash == std::string_view::npos) {
            break;
        }
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int InputFile::open(std::string_view name) {
    std::string path = resolveFileName(name);
    path_ = path;
    if (int fault = injectedFault(FileOperation::Open, path)) {
        return fault;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return code;
    }
    fd_ = fd;
    error_ = 0;
    buffer_.resize(BufferSize);
    position_ = length_ = 0;
    return 0;
}

bool InputFile::fill() {
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    if (int fault = injectedFault(FileOperation::Read, path_)) {
        error_ = fault;
        return false;
    }
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error_ = errno;
            return false;
        }
        position_ = 0;
        length_ = static_cast<std::size_t>(got);
        return true;
    }
}

int InputFile::peek() {
    if (error_ != 0) {
        return ReadFailed;
    }
    if (position_ == length_) {
        if (!fill()) {
            return ReadFailed;
        }
        if (length_ == 0) {
            return EndOfFile;
        }
    }
    return buffer_[position_];
}

int InputFile::get() {
    int byte = peek();
    if (byte >= 0) {
        ++position_;
    }
    return byte;
}

int InputFile::close() {
    if (fd_ < 0) {
        return EBADF;
    }
    const int fault = injectedFault(FileOperation::Close, path_);
    int result = ::close(fd_) == 0 ? fault : errno;
    fd_ = -1;
    return result;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        flush();
        ::close(fd_);
    }
}

int OutputFile::create(std::string_view name, Creation how, unsigned mode) {
    path_ = resolveFileName(name);
    const int flags =
        O_WRONLY | O_CREAT | O_CLOEXEC | (how == Creation::Exclusive ? O_EXCL : O_TRUNC);
    if (int fault = injectedFault(FileOperation::Create, path_)) {
        return fault;
    }
    int fd = ::open(path_.c_str(), flags, static_cast<mode_t>(mode));
    if (fd < 0) {
        return errno;
    }
    fd_ = fd;
    buffer_.clear();
    return 0;
}

int OutputFile::setPermissions(unsigned mode) {
    if (fd_ < 0) {
        return EBADF;
    }
    if (int fault = injectedFault(FileOperation::Permissions, path_)) {
        return fault;
    }
    return ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : errno;
}

int OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        return EBADF;
    }
    buffer_.append(bytes);
    return buffer_.size() >= WriteThreshold ? flush() : 0;
}

int OutputFile::flush() {
    if (fd_ < 0) {
        return EBADF;
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        if (int fault = injectedFault(FileOperation::Write, path_)) {
            buffer_.erase(0, done);
            return fault;
        }
        ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            int code = errno;
            buffer_.erase(0, done);
            return code;
        }
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
    return 0;
}

int OutputFile::syncToDisk() {
    if (int code = flush()) {
        return code;
    }
    if (int fault = injectedFault(FileOperation::Sync, path_)) {
        return fault;
    }
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int OutputFile::close() {
    if (fd_ < 0) {
        return EBADF;
    }
    int result = flush();
    const int fault = injectedFault(FileOperation::Close, path_);
    if (::close(fd_) != 0 && result == 0) {
        result = errno;
    }
    if (result == 0) {
        result = fault;
    }
    fd_ = -1;
    buffer_.clear();
    return result;
}

int removeFile(std::string_view name) {
    std::string path = resolveFileName(name);
    if (int fault = injectedFault(FileOperation::Remove, path)) {
        return fault;
    }
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int renameFile(std::string_view from, std::string_view to) {
    std::string source = resolveFileName(from);
    std::string target = resolveFileName(to);
    if (int fault = injectedFault(FileOperation::Rename, source)) {
        return fault;
    }
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

int linkFile(std::string_view existing, std::string_view newName) {
    std::string source = resolveFileName(existing);
    std::string target = resolveFileName(newName);
    if (int fault = injectedFault(FileOperation::Link, source)) {
        return fault;
    }
    return ::link(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

std::string resolveFileTarget(std::string_view name) {
    std::string path = resolveFileName(name);
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    std::string target(real);
    std::free(real);
    return target;
}

int filePermissions(std::string_view name, unsigned& mode) {
    std::string path = resolveFileName(name);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return errno;
    }
    mode = static_cast<unsigned>(info.st_mode & 07777);
    return 0;
}

int checkWritable(std::string_view name) {
    std::string path = resolveFileName(name);
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int syncDirectory(std::string_view directory) {
    std::string path = directory.empty() ? std::string(".") : std::string(directory);
    if (int fault = injectedFault(FileOperation::Sync, path)) {
        return fault;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

}  // namespace kavren
