/*
 * Finds the file that a name means when the case of a to z is ignored, and remembers the answers
 * while a cache is installed. matchNameIgnoringCase walks a path component by component and asks a
 * DirectoryEntries for spellings; that may be a fresh scan, directory listings kept in memory, or
 * an object installed by the program. Two file-wide pointers, the installed entries and the
 * installed cache, decide which of these the free functions use. NameCacheScope sets the cache
 * pointer, puts the earlier one back at its end and tells the installed entries when a run begins
 * and ends.
 */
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

// Neither pointer owns its object, so what is installed must live until it is replaced. Null means
// that the free functions go to the system directly.
DirectoryEntries* installedEntries = nullptr;
NameCache* installedCache = nullptr;

bool exists(const std::string& path) {
    struct stat info;
    return nameStatus(path, info);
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

// An empty directory is how matchNameIgnoringCase names the place of a relative path's first
// component, and opendir refuses an empty string. The result may point into the argument, so it is
// valid no longer than that string.
const char* openableDirectory(const std::string& directory) {
    return directory.empty() ? "." : directory.c_str();
}

std::optional<std::string> DirectoryScan::firstCaseBlindMatch(const std::string& directory,
                                                              std::string_view component) {
    DIR* dir = ::opendir(openableDirectory(directory));
    if (dir == nullptr) {
        return std::nullopt;
    }
    // readdir gives entries in no fixed order, so the smallest in byte order is kept: for
    // demo.dat, DEMO.DAT wins over Demo.dat whichever comes first.
    std::optional<std::string> match;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        if (equalIgnoringCase(entryName, component) && (!match || entryName < *match)) {
            // Copied, because the entry's storage may be overwritten by the next readdir.
            match = std::string(entryName);
        }
    }
    ::closedir(dir);
    return match;
}

// Unlike the match above, the prefix is compared with its case. No value means that the directory
// could not be opened; an empty list means that nothing in it fits.
std::optional<std::vector<std::string>> DirectoryScan::namesStartingWith(
    const std::string& directory, std::string_view prefix) {
    DIR* dir = ::opendir(openableDirectory(directory));
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        if (entryName.starts_with(prefix)) {
            names.emplace_back(entryName);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void DirectoryNames::add(std::string_view name) {
    // Spellings that differ in case share one key: Demo.dat and DEMO.DAT are both kept under
    // DEMO.DAT.
    names_[upperCased(name)].emplace(name);
}

void DirectoryNames::remove(std::string_view name) {
    const auto spellings = names_.find(upperCased(name));
    if (spellings == names_.end()) {
        return;
    }
    // The temporaries of every save come and go: keep no empty entries.
    if (const auto spelling = spellings->second.find(std::string(name));
        spelling != spellings->second.end()) {
        spellings->second.erase(spelling);
    }
    // firstCaseBlindMatch takes the first spelling of a key without testing that there is one, so
    // a key must go together with its last spelling.
    if (spellings->second.empty()) {
        names_.erase(spellings);
    }
}

std::optional<DirectoryNames> readDirectoryNames(const std::string& directory) {
    DIR* dir = ::opendir(openableDirectory(directory));
    if (dir == nullptr) {
        return std::nullopt;
    }
    DirectoryNames names;
    while (dirent* entry = ::readdir(dir)) {
        names.add(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

std::optional<std::string> DirectoryNames::firstCaseBlindMatch(std::string_view component) const {
    const auto found = names_.find(upperCased(component));
    if (found == names_.end()) {
        return std::nullopt;
    }
    return *found->second.begin();
}

std::vector<std::string> DirectoryNames::startingWith(std::string_view prefix) const {
    // Every name beginning with the prefix has a form beginning with the prefix's form.
    const std::string form = upperCased(prefix);
    std::vector<std::string> names;
    // The keys are sorted, so those that can fit stand together. For the prefix De the walk starts
    // at the form DE, passes DEMO.DAT and stops at DIARY; the inner test then takes the spelling
    // Demo.dat and leaves out DEMO.DAT.
    for (auto at = names_.lower_bound(form); at != names_.end() && at->first.starts_with(form);
         ++at) {
        for (const std::string& name : at->second) {
            if (name.starts_with(prefix)) {
                names.push_back(name);
            }
        }
    }
    // Key order is not byte order of the spellings: xa comes before xB by key, but after it by
    // bytes. Sorting gives the same order as DirectoryScan does.
    std::sort(names.begin(), names.end());
    return names;
}

// With entries Data and Data/DEMO.DAT, the name data/demo.dat becomes Data/ after the first round
// and Data/DEMO.DAT after the second. A later component is thus looked up in the directory as it
// is really spelled.
std::string matchNameIgnoringCase(std::string_view name, DirectoryEntries& entries) {
    std::string resolved;
    std::size_t start = 0;
    if (!name.empty() && name[0] == '/') {
        resolved.push_back('/');
        start = 1;
    }
    bool matching = true;
    // The bound includes the size, so that a trailing slash leads to a last round with an empty
    // component: a/ keeps its slash, and an empty name comes back empty.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        std::string_view component = name.substr(start, end - start);
        std::string candidate = resolved;
        candidate.append(component);
        // The exact spelling is tried first, which spares a directory search when it exists. Empty
        // components, as in a//b, and the two dot names are copied without a lookup.
        if (matching && !component.empty() && component != "." && component != ".." &&
            !exists(candidate)) {
            if (std::optional<std::string> match =
                    entries.firstCaseBlindMatch(resolved, component)) {
                candidate = resolved + *match;
            } else {
                // Below a component that is not there nothing can be matched, so the rest is
                // copied as given. A directory that cannot be opened ends the matching in the same
                // way.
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

// The cache goes first and is handed the installed entries, which it asks only for a name it has
// not matched yet.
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

const std::optional<DirectoryNames>& DirectoryReadOnce::listing(const std::string& directory) {
    auto kept = listings_.find(directory);
    if (kept == listings_.end()) {
        ++reads_;
        // A directory that could not be read is kept as well, as an empty optional, so a later
        // call does not try it again.
        kept = listings_.emplace(directory, readDirectoryNames(directory)).first;
    }
    return kept->second;
}

std::optional<std::string> DirectoryReadOnce::firstCaseBlindMatch(const std::string& directory,
                                                                  std::string_view component) {
    const std::optional<DirectoryNames>& names = listing(directory);
    return names ? names->firstCaseBlindMatch(component) : std::nullopt;
}

std::optional<std::vector<std::string>> DirectoryReadOnce::namesStartingWith(
    const std::string& directory, std::string_view prefix) {
    const std::optional<DirectoryNames>& names = listing(directory);
    if (!names) {
        return std::nullopt;
    }
    return names->startingWith(prefix);
}

const std::string& NameCache::match(std::string_view name, DirectoryEntries* installed) {
    auto found = matches_.find(std::string(name));
    if (found == matches_.end()) {
        ++matchesMade_;
        DirectoryEntries& entries = installed != nullptr ? *installed : ownReading_;
        // Matching calls nameStatus for its existence tests, so while this cache is installed a
        // new match also fills its statuses.
        found = matches_.emplace(std::string(name), matchNameIgnoringCase(name, entries)).first;
    }
    return found->second;
}

// A path that lstat refuses is remembered too, as an empty optional. No system call is made for a
// remembered path, so after false errno need not tell the reason.
bool NameCache::status(const std::string& path, struct stat& info) {
    auto kept = statuses_.find(path);
    if (kept == statuses_.end()) {
        ++pathsLookedAt_;
        std::optional<struct stat> looked;
        if (::lstat(path.c_str(), &info) == 0) {
            looked = info;
        }
        kept = statuses_.emplace(path, looked).first;
    }
    if (!kept->second) {
        return false;
    }
    info = *kept->second;
    return true;
}

std::optional<std::vector<std::string>> fileNamesStartingWith(const std::string& directory,
                                                              std::string_view prefix) {
    // Here the installed entries go before the cache, since the cache's own call does not receive
    // them.
    if (installedEntries != nullptr) {
        return installedEntries->namesStartingWith(directory, prefix);
    }
    if (installedCache != nullptr) {
        return installedCache->namesStartingWith(directory, prefix);
    }
    DirectoryScan scan;
    return scan.namesStartingWith(directory, prefix);
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as an
// existing name.
bool nameStatus(const std::string& path, struct stat& info) {
    if (installedCache != nullptr) {
        return installedCache->status(path, info);
    }
    return ::lstat(path.c_str(), &info) == 0;
}

void forgetNameStatuses() {
    if (installedCache != nullptr) {
        installedCache->forgetStatuses();
    }
}

namespace {

std::string askWorkingDirectory() {
    // With a null buffer getcwd allocates the space itself, hence the free below.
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
    // The optional tells not yet asked from asked without success: a failure is stored as an empty
    // string and not asked again.
    if (!workingDirectory_) {
        workingDirectory_ = askWorkingDirectory();
    }
    return *workingDirectory_;
}

std::string workingDirectory() {
    return installedCache != nullptr ? installedCache->workingDirectory() : askWorkingDirectory();
}

// The earlier cache is saved before it is replaced, so scopes may nest, provided that they end in
// the reverse order of their making.
NameCacheScope::NameCacheScope(NameCache& cache) : previous_(installedCache) {
    installedCache = &cache;
    if (installedEntries != nullptr) {
        installedEntries->beginRun();
    }
}

NameCacheScope::~NameCacheScope() {
    installedCache = previous_;
    // This asks for the entries installed now, not those seen by the constructor. Changing them
    // inside a scope would send endRun to an object that got no beginRun.
    if (installedEntries != nullptr) {
        installedEntries->endRun();
    }
}

}  // namespace kavren
