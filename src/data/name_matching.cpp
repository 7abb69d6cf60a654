#include "data/name_matching.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/upper_case.h"

namespace kavren {

namespace {

DirectoryEntries* installedEntries = nullptr;
NameCache* installedCache = nullptr;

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
    if (installedCache != nullptr) {
        return installedCache->match(name, installedEntries);
    }
    if (installedEntries != nullptr) {
        return matchNameIgnoringCase(name, *installedEntries);
    }
    DirectoryScan scan;
    return matchNameIgnoringCase(name, scan);
}

std::optional<std::string> DirectoryReadOnce::firstCaseBlindMatch(const std::string& directory,
                                                                  std::string_view component) {
    auto kept = listings_.find(directory);
    if (kept == listings_.end()) {
        ++reads_;
        std::optional<std::unordered_map<std::string, std::string>> listing;
        if (DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str())) {
            listing.emplace();
            while (dirent* entry = ::readdir(dir)) {
                // The first spelling in byte order stands for all that fold alike.
                const std::string_view entryName(entry->d_name);
                auto [spelling, added] = listing->try_emplace(upperCased(entryName), entryName);
                if (!added && entryName < spelling->second) {
                    spelling->second = entryName;
                }
            }
            ::closedir(dir);
        }
        kept = listings_.emplace(directory, std::move(listing)).first;
    }
    if (!kept->second) {
        return std::nullopt;
    }
    const auto found = kept->second->find(upperCased(component));
    if (found == kept->second->end()) {
        return std::nullopt;
    }
    return found->second;
}

const std::string& NameCache::match(std::string_view name, DirectoryEntries* installed) {
    auto found = matches_.find(std::string(name));
    if (found == matches_.end()) {
        ++matchesMade_;
        DirectoryEntries& entries = installed != nullptr ? *installed : ownReading_;
        found = matches_.emplace(std::string(name), matchNameIgnoringCase(name, entries)).first;
    }
    return found->second;
}

namespace {

std::string askWorkingDirectory() {
    char* path = ::getcwd(nullptr, 0);
    if (path == nullptr) {
        return {};
    }
    std::string directory(path);
    std::free(path);
    return directory;
}

}  // namespace

const std::string& NameCache::workingDirectory() {
    if (!workingDirectory_) {
        workingDirectory_ = askWorkingDirectory();
    }
    return *workingDirectory_;
}

std::string workingDirectory() {
    return installedCache != nullptr ? installedCache->workingDirectory() : askWorkingDirectory();
}

NameCacheScope::NameCacheScope(NameCache& cache) : previous_(installedCache) {
    installedCache = &cache;
    if (installedEntries != nullptr) {
        installedEntries->beginRun();
    }
}

NameCacheScope::~NameCacheScope() {
    installedCache = previous_;
    if (installedEntries != nullptr) {
        installedEntries->endRun();
    }
}

}  // namespace kavren
