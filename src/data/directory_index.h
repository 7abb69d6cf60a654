#pragma once

#include <sys/stat.h>  // IWYU pragma: keep (struct stat below must be the system's)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/name_matching.h"

namespace kavren {

// The entries of each directory asked about, read once and then kept up to date from the
// system's notices of change (inotify): every entry created, removed or renamed there since,
// by this program or any other, is seen at the next question, at the cost of one read of
// those notices instead of a read of the whole directory. A directory that is no longer the
// one read (replaced, moved, or reached through a link that now leads elsewhere), or whose
// change time moved without a notice (as another machine's change on a network file
// system), is read afresh. Where the system gives no notices (inotify unavailable, or its
// limits reached), each question reads the directory as DirectoryScan does.
class DirectoryIndex final : public DirectoryEntries {
  public:
    DirectoryIndex();
    DirectoryIndex(const DirectoryIndex&) = delete;
    DirectoryIndex& operator=(const DirectoryIndex&) = delete;
    ~DirectoryIndex() override;

    std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                   std::string_view component) override;
    std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                              std::string_view prefix) override;
    // Within a run each directory is looked at (notices, times) once, when it is first used;
    // outside one, every time.
    void beginRun() override { inRun_ = true; }
    void endRun() override {
        inRun_ = false;
        lookedAtInRun_.clear();
    }

    // How many times a whole directory has been read (or its reading tried) so far.
    std::size_t directoryReads() const { return reads_; }

  private:
    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        int watch = -1;
        bool noticed = false;  // a notice of change arrived since the times were taken
        DirectoryNames names;
    };

    Listing* currentListing(const std::string& directory);
    Listing* readListing(const std::string& directory, const struct stat& info);
    void takeNotices();
    void forget(const std::string& directory);
    void forgetWatch(int watch);
    void forgetAll();

    int notices_ = -1;
    std::size_t reads_ = 0;
    std::unordered_map<std::string, Listing> listings_;          // by directory path
    std::unordered_map<int, std::vector<std::string>> watched_;  // watch -> directory paths
    bool inRun_ = false;
    std::unordered_set<std::string> lookedAtInRun_;  // directories found current in this run
};

// Makes `index` the file layer's source for matching names while this lives, and puts back
// the reading of each directory afterwards.
class FileNameIndexScope {
  public:
    explicit FileNameIndexScope(DirectoryIndex& index) { setFileNameEntries(&index); }
    FileNameIndexScope(const FileNameIndexScope&) = delete;
    FileNameIndexScope& operator=(const FileNameIndexScope&) = delete;
    ~FileNameIndexScope() { setFileNameEntries(nullptr); }
};

}  // namespace kavren
