/*
 * Makes special files for tests and takes snapshots of directories as text that can be compared.
 * makeNode reports a failure through `why`, either in words of its own or, for cases that break
 * out of the switch, from errno. directoryState describes each name by lstat and adds details that
 * depend on the kind of file.
 */
#include "support/file_nodes.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/temp_dir.h"

namespace kavren::test {

bool makeNode(const std::string& path, NodeKind kind, std::string& why) {
    switch (kind) {
        case NodeKind::Fifo:
            if (::mkfifo(path.c_str(), 0666) == 0) {
                return true;
            }
            break;
        case NodeKind::Device:
            if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
                return true;
            }
            if (errno == EPERM) {
                why = "only root makes device nodes";
                return false;
            }
            break;
        case NodeKind::Socket: {
            struct sockaddr_un address {};
            address.sun_family = AF_UNIX;
            // The terminating zero must fit too: with the 108 bytes Linux gives sun_path, 107
            // characters are the longest path.
            if (path.size() >= sizeof address.sun_path) {
                why = "the socket's name is too long";
                return false;
            }
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound =
                socket >= 0 &&
                ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            // close may change errno, so bind's or socket's error is kept across it for the
            // message at the end.
            const int error = errno;
            if (socket >= 0) {
                ::close(socket);
            }
            if (bound) {
                return true;
            }
            errno = error;
            break;
        }
    }
    why = path + ": " + std::strerror(errno);
    return false;
}

std::map<std::string, std::string> directoryState(const std::string& directory) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        const std::string path = entry.path().string();
        struct stat info;
        // lstat describes a link itself, so a dangling link is still recorded; stat would fail on
        // it.
        if (::lstat(path.c_str(), &info) != 0) {
            state[path] = "gone";
            continue;
        }
        // The mode holds both file type and permission bits, in decimal: a regular file with 0644
        // gives 33188. The inode reveals a file replaced by another with equal bytes.
        std::string what = std::to_string(info.st_mode) + " inode " + std::to_string(info.st_ino) +
                           " size " + std::to_string(info.st_size);
        if (S_ISLNK(info.st_mode)) {
            what += " -> " + fs::read_symlink(entry.path()).string();
        } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
            what += " device " + std::to_string(info.st_rdev);
        } else if (S_ISREG(info.st_mode)) {
            // Only regular files are opened, since opening a FIFO to read could block for want of
            // a writer.
            what += " bytes " + readBytes(path);
        }
        state[path] = what;
    }
    return state;
}

}  // namespace kavren::test
