#pragma once

#include <filesystem>

#include <gtest/gtest.h>

namespace kavren::test {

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
