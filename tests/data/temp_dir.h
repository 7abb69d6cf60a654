#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavren::datatest {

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

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);

}  // namespace kavren::datatest
