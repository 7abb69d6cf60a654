#pragma once

#include <optional>
#include <string>
#include <string_view>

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
};

// Reads the whole directory for every question: always what is there now, at the cost of
// one directory read each time.
class DirectoryScan final : public DirectoryEntries {
  public:
    std::optional<std::string> firstCaseBlindMatch(const std::string& directory,
                                                   std::string_view component) override;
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

// matchNameIgnoringCase with the entries set for the file layer.
std::string matchFileName(std::string_view name);

}  // namespace kavren
