#include "data/name_matching.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "base/upper_case.h"

namespace kavren {

namespace {

DirectoryEntries* installedEntries = nullptr;

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Whether two names are equal when a to z count as A to Z (the only letters whose case the
// program folds; every other byte must be the same).
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperCase(static_cast<std::uint8_t>(x)) ==
                      upperCase(static_cast<std::uint8_t>(y));
           });
}

}  // namespace

std::optional<std::string> DirectoryScan::firstCaseBlindMatch(const std::string& directory,
                                                              std::string_view component) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> match;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        if (equalIgnoringCase(entryName, component) && (!match || entryName < *match)) {
            match = std::string(entryName);
        }
    }
    ::closedir(dir);
    return match;
}

std::string matchNameIgnoringCase(std::string_view name, DirectoryEntries& entries) {
    std::string resolved;
    std::size_t start = 0;
    if (!name.empty() && name[0] == '/') {
        resolved.push_back('/');
        start = 1;
    }
    bool matching = true;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        std::string_view component = name.substr(start, end - start);
        std::string candidate = resolved;
        candidate.append(component);
        if (matching && !component.empty() && component != "." && component != ".." &&
            !exists(candidate)) {
            if (std::optional<std::string> match =
                    entries.firstCaseBlindMatch(resolved, component)) {
                candidate = resolved + *match;
            } else {
                matching = false;
            }
        }
        resolved = candidate;
        if (slash == std::string_view::npos) {
            break;
        }
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

void setFileNameEntries(DirectoryEntries* entries) {
    installedEntries = entries;
}

std::string matchFileName(std::string_view name) {
    if (installedEntries != nullptr) {
        return matchNameIgnoringCase(name, *installedEntries);
    }
    DirectoryScan scan;
    return matchNameIgnoringCase(name, scan);
}

}  // namespace kavren
