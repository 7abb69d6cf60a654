#pragma once

#include <sys/stat.h>  // IWYU pragma: keep (struct stat below must be the system's)

#include <memory>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/replacement_file.h"

namespace kavren {

// New contents put in a file's place whole, the file staying what it was besides its
// contents: its owner, its group, its permission bits and its other names (hard links).
//
// Where it can, the new contents go to a new file beside the old one (its mode and its
// owner and group set to the old file's), which replaces the old one in one rename. Where
// that would lose something (the old file has more than one name, or the process may not
// give the new file the old one's owner or group) the file is rewritten in place instead:
// first a complete copy of the old contents goes beside it (flushed to disk), then the file
// is rewritten and flushed, and only then is the copy removed. A failure while the file is
// rewritten puts the old contents back from memory; should that fail too, the copy stays.
// Either way one whole version is left at every moment.
//
// Each step gives 0 or the system's error code; whatever was made beside the file and is
// not needed any more is removed when this goes out of scope.
class FileRewrite {
  public:
    enum class Method {
        Replacement,  // a new file renamed over the target
        InPlace,      // the target rewritten, a copy of the old contents beside it
    };

    FileRewrite() = default;
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;
    ~FileRewrite();

    // Gets `bytes` ready to take the place of `target` (links already followed), flushed to
    // disk when `sync`. With `keepFile`, the target exists and its owner, group, mode and
    // links are kept; otherwise it is taken as new, and replaced with a file of the usual
    // mode. Until commit() the target is as it was.
    int prepare(const SystemPath& target, std::string bytes, bool keepFile, bool sync);
    // The same, with the target as it was looked at just before (`old`, links followed):
    // it is not looked at again.
    int prepare(const SystemPath& target, std::string bytes, const struct stat& old, bool sync);
    // Puts the new contents in the target's place.
    int commit();
    // After commit(): the previous contents back in place where they were rewritten (a
    // replaced file's are gone: keep them aside beforehand to put them back); 0 or the
    // system's error code.
    int undoInPlace();
    // After commit(): lets the copy of the old contents go (a failure to remove it leaves
    // it); the new contents are in place whatever happens here.
    void finish();

    Method method() const { return method_; }
    const SystemPath& target() const { return target_; }

  private:
    int prepareReplacement(const struct stat& old, bool keepFile, bool sync);
    int prepareInPlace();
    int writeTarget(const std::string& bytes);

    SystemPath target_;
    std::string bytes_;
    Method method_ = Method::Replacement;
    std::unique_ptr<ReplacementFile> replacement_;
    // Rewriting in place: the old contents, in memory and in a file beside the target.
    std::string previous_;
    std::unique_ptr<ReplacementFile> copy_;
    bool targetWhole_ = true;  // false while the target holds neither version whole
};

// The copies of `name`'s old contents that an interrupted rewrite in place left beside the
// file it reaches (links followed): files named as FileRewrite names them (the file's name,
// a dot, eight hexadecimal digits and ".old"), regular files (not links) that belong to the
// user who runs the program and that no one else may read or write, as the rewrite makes
// them. Sorted by name; they are only found, never removed. Each is named beside `name` as
// it is spelled, or, for a link, by the whole path of the file it reaches.
std::vector<SystemPath> leftoverRewriteCopies(const FileName& name);

}  // namespace kavren
