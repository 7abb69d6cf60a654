#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/locale_text.h"

namespace kavren {

// A name as the file system spells it, in the locale's encoding: one given on the command
// line as it is, or one the file layer gives out (the resolved name of an open file, a link's
// target, a name beside a resolved one). Passed back to the file layer, a given one is
// matched ignoring case as any name is; one the file layer gave out is taken as it is.
class SystemPath {
  public:
    SystemPath() = default;
    explicit SystemPath(std::string bytes) : bytes_(std::move(bytes)) {}
    // A name the file layer has matched already (or one made from such a name).
    static SystemPath matched(std::string bytes) {
        SystemPath path(std::move(bytes));
        path.matched_ = true;
        return path;
    }
    const std::string& bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.c_str(); }
    bool empty() const { return bytes_.empty(); }
    bool isMatched() const { return matched_; }
    // The same path with ASCII text appended (a suffix such as ".tmp").
    SystemPath operator+(std::string_view ascii) const {
        SystemPath path(bytes_ + std::string(ascii));
        path.matched_ = matched_;
        return path;
    }
    friend bool operator==(const SystemPath& a, const SystemPath& b) {
        return a.bytes_ == b.bytes_;
    }
    friend bool operator==(const SystemPath& path, std::string_view bytes) {
        return path.bytes_ == bytes;
    }

  private:
    std::string bytes_;
    bool matched_ = false;
};

// A name handed to the file layer: the program's own text (code page 437, as typed and
// shown), which goes to the file system in the locale's encoding (under UTF-8 each
// character as its Unicode form, so that a typed É opens DÉMO.DAT), or a SystemPath.
class FileName {
  public:
    FileName(std::string_view name);
    FileName(const std::string& name) : FileName(std::string_view(name)) {}
    FileName(const char* name) : FileName(std::string_view(name)) {}
    FileName(const SystemPath& path) : path_(path) {}
    const SystemPath& system() const { return path_; }

  private:
    SystemPath path_;
};

// The file system's spelling of a name in the program's character set: ASCII as it is,
// every other character as the locale encodes its Unicode form (a byte that the locale
// cannot encode, as in the C locale, stays as it is).
std::string systemFileName(std::string_view name, const LocaleCharset& charset);

// The program's text for a name as the file system spells it (a name from the command
// line): each character of the locale as its code page 437 code; bytes that are no character
// of the locale, or characters without a code, stay as they are, so that systemFileName
// gives them back unchanged.
std::string programFileName(std::string_view spelled, const LocaleCharset& charset);

// File names behave as on the PC the program comes from: names ignore case.
// Each component of the path is matched against the existing entries: an exact
// match wins, otherwise the case-insensitive match that sorts first; a component
// with no match (and everything after it) is taken as given.
SystemPath resolveFileName(const FileName& name);

// Every operation returns 0 or the operating system's error code (errno).

// Whether opening a file follows a symbolic link in the last part of its name.
enum class Links {
    Follow,
    Refuse,  // a link gives ELOOP: only a file that is itself under the name is opened
};

// What a name is in the file system.
enum class FileKind {
    None,  // no file (or none that can be looked at)
    Regular,
    Directory,
    Link,   // a symbolic link, when links are not followed
    Other,  // a device, a FIFO or a socket
};

// The kind of a file's mode bits (st_mode).
FileKind kindOfMode(unsigned mode);

// What `name` is, resolved as the file layer resolves it, looked at without opening it: with
// Links::Follow the file that a link reaches (None for a link to nothing), with Links::Refuse
// the name itself (Link for a symbolic link).
FileKind fileKind(const FileName& name, Links links);

// What a long read does now and then, so that it can be stopped (by Ctrl-Break, by a
// signal): it throws to stop the read, or returns to let it go on.
using ReadCheck = std::function<void()>;

// A file read sequentially through a buffer: byte by byte with one byte of look-ahead, or
// a run of the bytes read ahead at a time.
class InputFile {
  public:
    static constexpr int EndOfFile = -1;
    static constexpr int ReadFailed = -2;
    // How much one read of the file takes at most.
    static constexpr std::size_t BlockSize = 64 * 1024;

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens without waiting (a FIFO or a device would block) and takes only a regular
    // file: a directory gives EISDIR, anything else ENXIO.
    int open(const FileName& name, Links links = Links::Follow);
    // The next byte (0 to 255) without taking it, EndOfFile, or ReadFailed (see error()).
    int peek() { return position_ < length_ ? buffer_[position_] : peekNextBlock(); }
    // The next byte, taken; same results as peek().
    int get() { return position_ < length_ ? buffer_[position_++] : getNextBlock(); }
    // The bytes read ahead and not yet taken; when none are left, the next block is read
    // first. Empty at the end of the file and when reading failed (error() tells which).
    std::string_view ahead() {
        if (position_ < length_) {
            return {reinterpret_cast<const char*>(buffer_.get()) + position_, length_ - position_};
        }
        return aheadOfNextBlock();
    }
    // Takes the first `count` bytes of ahead().
    void take(std::size_t count) { position_ += count; }
    int error() const { return error_; }
    // From now on `check` is called before each block of the file is read (every 64 KiB),
    // so that no read loop over the file, however long its lines, holds the program.
    void watch(ReadCheck check) { check_ = std::move(check); }
    int close();
    bool isOpen() const { return fd_ >= 0; }
    const SystemPath& path() const { return path_; }  // the resolved name
    // When the open file's contents last changed, as it was opened.
    const struct timespec& modified() const { return status_.st_mtim; }
    // The open file as it was opened (fstat): its device and inode, size and times.
    const struct stat& status() const { return status_; }

  private:
    bool fill();
    std::string_view aheadOfNextBlock();
    int peekNextBlock();
    int getNextBlock();

    int fd_ = -1;
    int error_ = 0;
    SystemPath path_;
    struct stat status_ {};
    ReadCheck check_;
    // Not cleared when it is made: only the pages a read fills are ever touched.
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
};

// The whole contents of the file `name` into `bytes` (resolved as every name is, links
// followed): 0 or the system's error code, EISDIR for a directory. Besides a regular file it
// reads what only streams, a FIFO or a pipe (/dev/stdin, a process substitution), which it
// opens without blocking and then waits for as readGivingWay waits, so that a signal that
// ends the program ends a wait for a writer or for more bytes at once (EINTR). `check` is
// called before each block is read (every 64 KiB), as InputFile::watch calls it, so that a
// long read can be stopped; a read of a regular file is otherwise never cut short by a
// signal, so that a save in progress can finish.
int readWholeFile(const FileName& name, std::string& bytes, const ReadCheck& check = {});

// A file read a block at a time as readWholeFile reads it, for a reader that may stop early
// and keeps only what it needs of what it has read.
class FileBlocks {
  public:
    FileBlocks() = default;
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;
    ~FileBlocks();

    // Opens `name`: 0 or the system's error code. On EISDIR (or a failed look at the open
    // file) it stays open with no block to give, so that close() is still due.
    int open(const FileName& name, ReadCheck check = {});
    bool isOpen() const { return fd_ >= 0; }
    // The next block (at most InputFile::BlockSize bytes, valid until the next call), empty
    // at the end of the file: 0 or the system's error code. `check` is called first.
    int next(std::string_view& block);
    int close();

  private:
    int fd_ = -1;
    bool regular_ = false;
    bool failed_ = false;
    SystemPath path_;
    ReadCheck check_;
    std::vector<char> buffer_;
};

// How OutputFile::create treats a name that is taken.
enum class Creation {
    Replace,    // an existing file is truncated
    Exclusive,  // the name must be new: EEXIST otherwise
};

// A file written sequentially through a buffer.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates the file empty. `mode`, filtered by the umask, applies to a new file. The open
    // does not wait: a FIFO without a reader gives ENXIO.
    int create(const FileName& name, Creation how = Creation::Replace, unsigned mode = 0666);
    // Sets the permission bits of the open file exactly (no umask).
    int setPermissions(unsigned mode);
    // Gives the open file the owner and the group (fchown); EPERM where the process may not.
    int setOwner(uid_t owner, gid_t group);
    // The open file's owner, group, mode and the rest (fstat).
    int status(struct stat& info) const;
    // Writes through a buffer; what is large enough goes to the system at once, from `bytes`
    // itself (written once, never copied).
    int write(std::string_view bytes);
    int flush();       // hands the buffer to the system
    int syncToDisk();  // flush, then wait until the data is on the medium
    int close();       // flush and close
    bool isOpen() const { return fd_ >= 0; }
    const SystemPath& path() const { return path_; }  // the resolved name

  private:
    int writeAll(std::string_view bytes, std::size_t& done);

    int fd_ = -1;
    SystemPath path_;
    std::string buffer_;
};

// A read or a write that a signal interrupts is tried again, unless the signal ends the
// program: then the operation gives EINTR, so that the program can end at once.

int removeFile(const FileName& name);
// Renames `from` over `to` (both resolved); replaces `to` atomically.
int renameFile(const FileName& from, const FileName& to);

// Gives the file `existing` the second name `newName` (a hard link); EEXIST when that is
// taken, and the file system's refusal (EPERM, EXDEV ...) where it has no such links.
int linkFile(const FileName& existing, const FileName& newName);

// The resolved name with symbolic links followed when the file exists: where a file
// really lives, so that replacing it keeps the links pointing at it.
SystemPath resolveFileTarget(const FileName& name);
// The permission bits (07777) of an existing file, links followed.
int filePermissions(const FileName& name, unsigned& mode);
// 0 when the process may write to the existing file, else the reason (EACCES, EROFS ...).
int checkWritable(const FileName& name);
// Waits until the entries of a directory ("" is the current one) are on the medium.
int syncDirectory(const FileName& directory);

}  // namespace kavren
