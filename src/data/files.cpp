#include "data/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/code_page_437.h"
#include "base/program_signals.h"
#include "base/signal_aware_io.h"
#include "data/file_faults.h"
#include "data/name_matching.h"

namespace kavren {

namespace {

constexpr std::size_t WriteThreshold = 64 * 1024;

// Whether an operation that a signal interrupted is to be tried again: not when the signal
// ends the program.
bool retryAfter(int error) {
    return error == EINTR && pendingSignal() == 0;
}

}  // namespace

std::string systemFileName(std::string_view name, const LocaleCharset& charset) {
    std::string spelled;
    for (char c : name) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 0x80) {
            spelled += c;
        } else if (auto bytes = charset.encode(glyphOf(code))) {
            spelled += *bytes;
        } else {
            spelled += c;
        }
    }
    return spelled;
}

std::string programFileName(std::string_view spelled, const LocaleCharset& charset) {
    return programTextOf(spelled, charset, UnknownBytes::Kept);
}

FileName::FileName(std::string_view name) : path_(systemFileName(name, LocaleCharset::current())) {}

SystemPath resolveFileName(const FileName& name) {
    if (name.system().isMatched()) {
        return name.system();
    }
    return SystemPath::matched(matchFileName(name.system().bytes()));
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int InputFile::open(const FileName& name, Links links) {
    path_ = resolveFileName(name);
    if (int fault = injectedFault(FileOperation::Open, path_.bytes())) {
        return fault;
    }
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow);
    if (fd < 0) {
        return errno;
    }
    struct stat info;
    int code = 0;
    if (::fstat(fd, &info) != 0) {
        code = errno;
    } else if (S_ISDIR(info.st_mode)) {
        code = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        code = ENXIO;  // a FIFO, a device or a socket: not a data file
    }
    // O_NONBLOCK stays: it changes nothing for a regular file.
    if (code != 0) {
        ::close(fd);
        return code;
    }
    fd_ = fd;
    error_ = 0;
    status_ = info;
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(BlockSize);
    }
    position_ = length_ = 0;
    return 0;
}

bool InputFile::fill() {
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    if (check_) {
        check_();
    }
    if (int fault = injectedFault(FileOperation::Read, path_.bytes())) {
        error_ = fault;
        return false;
    }
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), BlockSize);
        if (got < 0 && retryAfter(errno)) {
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

int InputFile::peekNextBlock() {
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

int InputFile::getNextBlock() {
    const int byte = peekNextBlock();
    if (byte >= 0) {
        ++position_;
    }
    return byte;
}

std::string_view InputFile::aheadOfNextBlock() {
    if (error_ != 0 || (position_ == length_ && !fill())) {
        return {};
    }
    return {reinterpret_cast<const char*>(buffer_.get()) + position_, length_ - position_};
}

int InputFile::close() {
    if (fd_ < 0) {
        return EBADF;
    }
    const int fault = injectedFault(FileOperation::Close, path_.bytes());
    int result = ::close(fd_) == 0 ? fault : errno;
    fd_ = -1;
    return result;
}

FileBlocks::~FileBlocks() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int FileBlocks::open(const FileName& name, ReadCheck check) {
    path_ = resolveFileName(name);
    check_ = std::move(check);
    if (int fault = injectedFault(FileOperation::Open, path_.bytes())) {
        return fault;
    }
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        return errno;
    }
    struct stat info;
    int code = ::fstat(fd_, &info) == 0 ? 0 : errno;
    if (code == 0 && S_ISDIR(info.st_mode)) {
        code = EISDIR;
    }
    // O_NONBLOCK stays, as for InputFile: it changes nothing for a regular file, and a
    // stream is waited for by readGivingWay.
    regular_ = code == 0 && S_ISREG(info.st_mode);
    failed_ = code != 0;
    buffer_.resize(InputFile::BlockSize);
    return code;
}

int FileBlocks::next(std::string_view& block) {
    block = {};
    if (fd_ < 0 || failed_) {
        return fd_ < 0 ? EBADF : 0;
    }
    if (check_) {
        check_();
    }
    if (int fault = injectedFault(FileOperation::Read, path_.bytes())) {
        return fault;
    }
    int code = 0;
    long got = 0;
    if (regular_) {
        do {
            got = ::read(fd_, buffer_.data(), buffer_.size());
        } while (got < 0 && retryAfter(errno));
        code = got < 0 ? errno : 0;
    } else {
        got = readGivingWay(fd_, buffer_.data(), buffer_.size(), code);
    }
    if (got > 0) {
        block = std::string_view(buffer_.data(), static_cast<std::size_t>(got));
    }
    return code;
}

int FileBlocks::close() {
    if (fd_ < 0) {
        return EBADF;
    }
    const int fault = injectedFault(FileOperation::Close, path_.bytes());
    const int closed = ::close(fd_) == 0 ? fault : errno;
    fd_ = -1;
    return closed;
}

int readWholeFile(const FileName& name, std::string& bytes, const ReadCheck& check) {
    FileBlocks file;
    int code = file.open(name, check);
    if (!file.isOpen()) {
        return code;
    }
    bytes.clear();
    while (code == 0) {
        std::string_view block;
        code = file.next(block);
        if (block.empty()) {
            break;
        }
        bytes.append(block);
    }
    const int closed = file.close();
    return code != 0 ? code : closed;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        flush();
        ::close(fd_);
    }
}

int OutputFile::create(const FileName& name, Creation how, unsigned mode) {
    path_ = resolveFileName(name);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                      (how == Creation::Exclusive ? O_EXCL : O_TRUNC);
    if (int fault = injectedFault(FileOperation::Create, path_.bytes())) {
        return fault;
    }
    forgetNameStatuses();
    int fd = ::open(path_.c_str(), flags, static_cast<mode_t>(mode));
    if (fd < 0) {
        return errno;
    }
    // A new file is a regular one, for which O_NONBLOCK changes nothing; one that was there
    // may be a FIFO, whose writes must wait as a file's do.
    if (how != Creation::Exclusive &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int code = errno;
        ::close(fd);
        return code;
    }
    fd_ = fd;
    buffer_.clear();
    return 0;
}

int OutputFile::setPermissions(unsigned mode) {
    if (fd_ < 0) {
        return EBADF;
    }
    if (int fault = injectedFault(FileOperation::Permissions, path_.bytes())) {
        return fault;
    }
    forgetNameStatuses();
    return ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : errno;
}

int OutputFile::setOwner(uid_t owner, gid_t group) {
    if (fd_ < 0) {
        return EBADF;
    }
    forgetNameStatuses();
    return ::fchown(fd_, owner, group) == 0 ? 0 : errno;
}

int OutputFile::status(struct stat& info) const {
    if (fd_ < 0) {
        return EBADF;
    }
    return ::fstat(fd_, &info) == 0 ? 0 : errno;
}

int OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        return EBADF;
    }
    if (buffer_.size() + bytes.size() < WriteThreshold) {
        buffer_.append(bytes);
        return 0;
    }
    if (int code = flush()) {
        buffer_.append(bytes);
        return code;
    }
    std::size_t done = 0;
    if (int code = writeAll(bytes, done)) {
        buffer_.assign(bytes.substr(done));  // kept, as flush keeps what it could not write
        return code;
    }
    return 0;
}

int OutputFile::flush() {
    if (fd_ < 0) {
        return EBADF;
    }
    std::size_t done = 0;
    const int code = writeAll(buffer_, done);
    buffer_.erase(0, done);
    return code;
}

// Hands `bytes` to the system, a part at a time as it takes them; `done` tells how much it
// took before a failure.
int OutputFile::writeAll(std::string_view bytes, std::size_t& done) {
    while (done < bytes.size()) {
        if (int fault = injectedFault(FileOperation::Write, path_.bytes())) {
            return fault;
        }
        ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && retryAfter(errno)) {
            continue;
        }
        if (wrote < 0) {
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int OutputFile::syncToDisk() {
    if (int code = flush()) {
        return code;
    }
    if (int fault = injectedFault(FileOperation::Sync, path_.bytes())) {
        return fault;
    }
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int OutputFile::close() {
    if (fd_ < 0) {
        return EBADF;
    }
    int result = flush();
    const int fault = injectedFault(FileOperation::Close, path_.bytes());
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

int removeFile(const FileName& name) {
    const SystemPath path = resolveFileName(name);
    if (int fault = injectedFault(FileOperation::Remove, path.bytes())) {
        return fault;
    }
    forgetNameStatuses();
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int renameFile(const FileName& from, const FileName& to) {
    const SystemPath source = resolveFileName(from);
    const SystemPath target = resolveFileName(to);
    if (int fault = injectedFault(FileOperation::Rename, source.bytes())) {
        return fault;
    }
    forgetNameStatuses();
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

int linkFile(const FileName& existing, const FileName& newName) {
    const SystemPath source = resolveFileName(existing);
    const SystemPath target = resolveFileName(newName);
    if (int fault = injectedFault(FileOperation::Link, source.bytes())) {
        return fault;
    }
    forgetNameStatuses();
    return ::link(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

FileKind kindOfMode(unsigned mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Directory;
    }
    return S_ISLNK(mode) ? FileKind::Link : FileKind::Other;
}

FileKind fileKind(const FileName& name, Links links) {
    const SystemPath path = resolveFileName(name);
    struct stat info;
    if (links == Links::Follow) {
        return ::stat(path.c_str(), &info) == 0 ? kindOfMode(info.st_mode) : FileKind::None;
    }
    return nameStatus(path.bytes(), info) ? kindOfMode(info.st_mode) : FileKind::None;
}

SystemPath resolveFileTarget(const FileName& name) {
    SystemPath path = resolveFileName(name);
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    SystemPath target = SystemPath::matched(real);
    std::free(real);
    return target;
}

int filePermissions(const FileName& name, unsigned& mode) {
    const SystemPath path = resolveFileName(name);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return errno;
    }
    mode = static_cast<unsigned>(info.st_mode & 07777);
    return 0;
}

int checkWritable(const FileName& name) {
    const SystemPath path = resolveFileName(name);
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int syncDirectory(const FileName& directory) {
    const std::string& given = directory.system().bytes();
    const std::string path = given.empty() ? std::string(".") : given;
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
