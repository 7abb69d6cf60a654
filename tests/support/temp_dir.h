#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kavren::test {

// A fresh directory for one test, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    // The names in the directory (or in one of its subdirectories), sorted.
    std::vector<std::string> entries(std::string_view subdirectory = "") const;

  private:
    std::string path_;
};

// The names in a directory, sorted.
std::set<std::string> filesIn(const std::string& directory);
// Removes every file in a directory, so that a table of cases can start each afresh.
void removeFilesIn(const std::string& directory);
// Removes everything in a directory, subdirectories with all they hold included.
void emptyDirectory(const std::string& directory);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);

// A file of `head`, then zeros up to `size` bytes in all (left as a hole, so that even
// gigabytes take no room on disk), then `tail`.
void writeSparseFile(const std::string& path, std::string_view head, std::uint64_t size,
                     std::string_view tail = "");

// The size of the long lines of those files: more than any field, more than a read of
// the whole line could take before a break or a signal is noticed.
inline constexpr std::uint64_t FourGigabytes = std::uint64_t{4} << 30;

// A fresh directory that is the working directory while the object lives;
// removed with everything in it afterwards.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    TempDir directory_;
    std::filesystem::path path_;
};

// A test fixture that runs each test in its own temporary directory.
class InTemporaryDirectory : public ::testing::Test {
  protected:
    const std::filesystem::path& directory() const { return directory_.path(); }

  private:
    TemporaryDirectory directory_;
};

}  // namespace kavren::test
