#pragma once

#include <sys/stat.h>  // IWYU pragma: keep (struct stat below must be the system's)

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavren {

// Where the case-blind matching of names learns what a directory holds.
class DirectoryEntries {
  public:
    virtual ~DirectoryEntries() = default;
    // The entry of `directory` ("" is the current one; otherwise the path ends in '/') whose
    // name equals `component` ignoring case and sorts first in byte order, if there is one; none
    // when the directory cannot be read.
    virtual std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                           std::string_view component) = 0;
    // The names of `directory`'s entries that begin with `prefix` byte for byte, in byte
    // order; none when the directory cannot be read.
    virtual std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                                      std::string_view prefix) = 0;
    // A file's run begins or ends (see NameCache): within it, what a directory held when it
    // was first asked about may be taken as it is.
    virtual void beginRun() {}
    virtual void endRun() {}
};

// Reads the whole directory for every question: always what is there now, at the cost of
// one directory read each time.
class DirectoryScan final : public DirectoryEntries {
  public:
    std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                   std::string_view component) override;
    std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                              std::string_view prefix) override;
};

// The names a directory held when it was read, kept so that either question about them is
// answered without reading it again; the program's index keeps them up to date.
class DirectoryNames {
  public:
    void add(std::string_view name);
    void remove(std::string_view name);
    // As DirectoryEntries answers them, of these names.
    std::optional<std::string> firstCaseBlindMatch(std::string_view component) const;
    std::vector<std::string> startingWith(std::string_view prefix) const;

  private:
    // The names by their upper-cased form (a prefix of a name upper-cases to a prefix of the
    // name's form), each form's spellings in byte order.
    std::map<std::string, std::set<std::string>, std::less<>> names_;
};

// What the system is given for `directory` as DirectoryEntries names it: "." for "".
const char* openableDirectory(const std::string& directory);

// The names of `directory`'s entries as they are now; none when it cannot be read.
std::optional<DirectoryNames> readDirectoryNames(const std::string& directory);

// Reads each directory once and keeps its entries while it lives: the reading of one file's
// run, which takes what a directory held when it was first asked about.
class DirectoryReadOnce final : public DirectoryEntries {
  public:
    std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                   std::string_view component) override;
    std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                              std::string_view prefix) override;

    // How many times a whole directory has been read (or its reading tried).
    std::size_t directoryReads() const { return reads_; }

  private:
    // The directory's names as first read, none when it could not be read.
    const std::optional<DirectoryNames>& listing(const std::string& directory);

    std::unordered_map<std::string, std::optional<DirectoryNames>> listings_;
    std::size_t reads_ = 0;
};

// The name with each component matched as on the PC the program comes from: a component
// that exists as spelled is taken; otherwise the entry that `entries` gives for it; a
// component with no match (and everything after it) is taken as given. "." and ".." are
// taken as they are.
std::string matchNameIgnoringCase(std::string_view name, DirectoryEntries& entries);

// Makes `entries` the file layer's source for matching names until it is replaced; nullptr
// (the program's usual state) reads each directory when a name needs it (DirectoryScan).
// A batch of many files installs a DirectoryIndex for its run.
void setFileNameEntries(DirectoryEntries* entries);

// matchNameIgnoringCase with the entries set for the file layer; within a NameCacheScope
// each name is matched once.
std::string matchFileName(std::string_view name);

// The names in `directory` (as DirectoryEntries takes it) that begin with `prefix`, in byte
// order: from the entries set for the file layer; else, within a NameCacheScope, from the
// run's one reading of the directory; else from reading it now. None when it cannot be read.
std::optional<std::vector<std::string>> fileNamesStartingWith(const std::string& directory,
                                                              std::string_view prefix);

// What lstat says of `path`, true when the name is there. Within a NameCacheScope each path
// is looked at once (matching a name looks at its components) until the program changes a
// file through the file layer; outside one, every time.
bool nameStatus(const std::string& path, struct stat& info);

// The file layer has made, renamed, removed or changed a file: what was looked at in this
// run may no longer hold.
void forgetNameStatuses();

// What the file layer learns about names during one file's run, so that it asks the system
// once: each name's match, and what lstat said of each path. The program's own steps in that run (a
// file claimed, a temporary renamed over it) leave every name where it was matched; another
// program's changes meanwhile count from the next run.
//
// Without entries set for the file layer, each directory is read once in the run; with them
// (a batch's DirectoryIndex) they are asked, each directory looked at once in the run.
class NameCache {
  public:
    // The match of `name`, matched the first time it is asked for.
    const std::string& match(std::string_view name, DirectoryEntries* installed);

    // The names beginning with `prefix` in `directory` as the run first read it.
    std::optional<std::vector<std::string>> namesStartingWith(const std::string& directory,
                                                              std::string_view prefix) {
        return ownReading_.namesStartingWith(directory, prefix);
    }

    // What lstat said of `path` when first asked (true when it is there), until forgotten.
    bool status(const std::string& path, struct stat& info);
    void forgetStatuses() { statuses_.clear(); }

    // The working directory, asked the first time.
    const std::string& workingDirectory();

    // How many names were matched, how many directories read without installed entries, and
    // how many paths looked at.
    std::size_t matchesMade() const { return matchesMade_; }
    std::size_t directoryReads() const { return ownReading_.directoryReads(); }
    std::size_t pathsLookedAt() const { return pathsLookedAt_; }

  private:
    std::unordered_map<std::string, std::string> matches_;
    std::unordered_map<std::string, std::optional<struct stat>> statuses_;
    std::size_t pathsLookedAt_ = 0;
    DirectoryReadOnce ownReading_;
    std::optional<std::string> workingDirectory_;
    std::size_t matchesMade_ = 0;
};

// The working directory (empty when it cannot be told), asked once within a NameCacheScope.
std::string workingDirectory();

// Makes `cache` the file layer's memory of names while this lives (one file's run); without
// one, every name is matched again each time it is used.
class NameCacheScope {
  public:
    explicit NameCacheScope(NameCache& cache);
    NameCacheScope(const NameCacheScope&) = delete;
    NameCacheScope& operator=(const NameCacheScope&) = delete;
    ~NameCacheScope();

  private:
    NameCache* previous_;
};

}  // namespace kavren
