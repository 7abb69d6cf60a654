/*
 * Gives tests directories of their own and byte-exact file access. One class creates a uniquely
 * named directory and deletes it on destruction; another builds on it to make that directory the
 * working directory and restore the former one. The free functions report failures by throwing,
 * while the destructors swallow them.
 */
#include "support/temp_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kavren::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real name.
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kavren-data-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Error codes instead of exceptions: a throw from a destructor would end the test program.
    std::error_code ignored;
    // Tests may leave read-only directories behind; make everything removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The mode changes before the increment that descends into the directory. Links are
        // skipped because chmod follows them and would alter a directory outside this tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            ::chmod(it->path().c_str(), 0700);
        }
    }
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    writeBytes(file(name), bytes);
}

std::string TempDir::read(std::string_view name) const {
    return readBytes(file(name));
}

std::vector<std::string> TempDir::entries(std::string_view subdirectory) const {
    std::string directory = subdirectory.empty() ? path_ : file(subdirectory);
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, whereas `filesIn` throws.
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void writeSparseFile(const std::string& path, std::string_view head, std::uint64_t size,
                     std::string_view tail) {
    writeBytes(path, head);
    // `size` counts the head: 5 bytes of head, size 100 and a tail of 3 make a file of 103 bytes.
    // A size smaller than the head would cut it.
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
        throw std::runtime_error("cannot extend " + path);
    }
    // Append mode puts the tail after the hole; opening with truncation would discard the file so
    // far.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Members are initialised in the order of their declaration, so the old working directory is
// recorded before the new one is created and entered.
TemporaryDirectory::TemporaryDirectory()
    : previous_(std::filesystem::current_path()), path_(directory_.path()) {
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    // This body runs before the members are destroyed, so the process has left the directory by
    // the time `directory_` deletes it.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void removeFilesIn(const std::string& directory) {
    // The names are collected in full before the first removal. A subdirectory goes only when it
    // is empty; otherwise the removal throws.
    for (const std::string& name : filesIn(directory)) {
        std::filesystem::remove(std::filesystem::path(directory) / name);
    }
}

void emptyDirectory(const std::string& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::filesystem::remove_all(entry.path());
    }
}

}  // namespace kavren::test
