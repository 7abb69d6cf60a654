#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <string_view>

#include "data/files.h"

namespace kavren {

// New contents on their way to a file's place: a file of an unused name in the same
// directory, which replaces the target in one rename only once it is complete. Until then
// the target stays as it was; unless it has replaced the target, the file is closed and
// removed when this object goes out of scope, whatever way the program leaves.
class ReplacementFile {
  public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // Creates the file beside `target` (a name as the file layer resolves it, links already
    // followed), exclusively, named with `extension` after a random part, with `mode` less
    // the umask (by default that of any new file); 0 or the system's error code.
    int create(const SystemPath& target, std::string_view extension = "tmp", unsigned mode = 0666);

    OutputFile& file() { return file_; }
    const SystemPath& target() const { return target_; }

    // Renames the closed file over the target; 0 or the system's error code. Afterwards
    // the file is the target's and nothing is removed.
    int replaceTarget();

    // Keeps the file where it is, under its own name: it is to outlive this object.
    void keep() { replaced_ = true; }

  private:
    OutputFile file_;
    SystemPath target_;
    bool created_ = false;
    bool replaced_ = false;
};

// A name beside `target` in its directory: the target's name followed by `suffix` (ASCII),
// the name cut first where both would be longer than `longest` bytes (by default NAME_MAX,
// 255). What makes such a name unique is the suffix, and creating it exclusively.
SystemPath nameBeside(const SystemPath& target, std::string_view suffix,
                      std::size_t longest = NAME_MAX);

// The longest entry name the directory of `target` takes: NAME_MAX, or the file system's own
// limit where that is lower.
std::size_t longestNameBeside(const SystemPath& target);

// `use` on the name beside `target` (see nameBeside); where the file system refuses it as
// too long, once more on the name cut to the directory's own limit. Gives what `use` gives.
int withNameBeside(const SystemPath& target, std::string_view suffix,
                   const std::function<int(const SystemPath&)>& use);

// The directory part of `path` with its final slash, or "" for the current directory.
SystemPath directoryOf(const SystemPath& path);

}  // namespace kavren
