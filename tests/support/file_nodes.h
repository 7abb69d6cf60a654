#pragma once

#include <map>
#include <string>

namespace kavren::test {

// Names that are no regular file, made in a test's own directory (never the system's own
// nodes).
enum class NodeKind {
    Fifo,
    Device,  // a character device like /dev/null (mknod: only root may make one)
    Socket,  // a Unix socket's name, bound and left
};

// Makes `path` a node of `kind`; false with the reason in `why` when it cannot be made.
bool makeNode(const std::string& path, NodeKind kind, std::string& why);

// What a directory holds, each name below it (subdirectories included) with its kind, its
// inode, its size, a link's target, a device's numbers and a regular file's bytes: equal
// before and after only when nothing in it changed.
std::map<std::string, std::string> directoryState(const std::string& directory);

}  // namespace kavren::test
