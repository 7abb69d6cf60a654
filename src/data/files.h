#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavren {

// File names behave as on the PC the program comes from: names ignore case.
// Each component of the path is matched against the existing entries: an exact
// match wins, otherwise the case-insensitive match that sorts first; a component
// with no match (and everything after it) is taken as given.
std::string resolveFileName(std::string_view name);

// Every operation returns 0 or the operating system's error code (errno).

// A file read sequentially, byte by byte, with one byte of look-ahead.
class InputFile {
  public:
    static constexpr int EndOfFile = -1;
    static constexpr int ReadFailed = -2;

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    int open(std::string_view name);  // a directory cannot be opened (EISDIR)
    // The next byte (0 to 255) without taking it, EndOfFile, or ReadFailed (see error()).
    int peek();
    // The next byte, taken; same results as peek().
    int get();
    int error() const { return error_; }
    int close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }  // the resolved name

  private:
    bool fill();

    int fd_ = -1;
    int error_ = 0;
    std::string path_;
    std::vector<unsigned char> buffer_;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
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

    // Creates the file empty. `mode`, filtered by the umask, applies to a new file.
    int create(std::string_view name, Creation how = Creation::Replace, unsigned mode = 0666);
    // Sets the permission bits of the open file exactly (no umask).
    int setPermissions(unsigned mode);
    int write(std::string_view bytes);
    int flush();       // hands the buffer to the system
    int syncToDisk();  // flush, then wait until the data is on the medium
    int close();       // flush and close
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }  // the resolved name

  private:
    int fd_ = -1;
    std::string path_;
    std::string buffer_;
};

int removeFile(std::string_view name);
// Renames `from` over `to` (both resolved); replaces `to` atomically.
int renameFile(std::string_view from, std::string_view to);

// Gives the file `existing` the second name `newName` (a hard link); EEXIST when that is
// taken, and the file system's refusal (EPERM, EXDEV ...) where it has no such links.
int linkFile(std::string_view existing, std::string_view newName);

// The resolved name with symbolic links followed when the file exists: where a file
// really lives, so that replacing it keeps the links pointing at it.
std::string resolveFileTarget(std::string_view name);
// The permission bits (07777) of an existing file, links followed.
int filePermissions(std::string_view name, unsigned& mode);
// 0 when the process may write to the existing file, else the reason (EACCES, EROFS ...).
int checkWritable(std::string_view name);
// Waits until the entries of a directory ("" is the current one) are on the medium.
int syncDirectory(std::string_view directory);

}  // namespace kavren
