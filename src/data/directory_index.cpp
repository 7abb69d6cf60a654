#include "data/directory_index.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace kavren {

namespace {

constexpr std::uint32_t WatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

DirectoryIndex::DirectoryIndex() : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DirectoryIndex::~DirectoryIndex() {
    if (notices_ >= 0) {
        ::close(notices_);
    }
}

std::optional<std::string> DirectoryIndex::firstCaseBlindMatch(const std::string& directory,
                                                               std::string_view component) {
    Listing* listing = currentListing(directory);
    if (listing == nullptr) {
        ++reads_;
        DirectoryScan scan;
        return scan.firstCaseBlindMatch(directory, component);
    }
    return listing->names.firstCaseBlindMatch(component);
}

std::optional<std::vector<std::string>> DirectoryIndex::namesStartingWith(
    const std::string& directory, std::string_view prefix) {
    Listing* listing = currentListing(directory);
    if (listing == nullptr) {
        ++reads_;
        DirectoryScan scan;
        return scan.namesStartingWith(directory, prefix);
    }
    return listing->names.startingWith(prefix);
}

// The listing of `directory` as it is now, read when needed; nullptr where none can be kept.
DirectoryIndex::Listing* DirectoryIndex::currentListing(const std::string& directory) {
    if (notices_ < 0) {
        return nullptr;
    }
    if (inRun_ && lookedAtInRun_.contains(directory)) {
        auto kept = listings_.find(directory);
        if (kept != listings_.end()) {
            return &kept->second;
        }
    }
    takeNotices();
    struct stat info;
    if (::stat(openableDirectory(directory), &info) != 0 || !S_ISDIR(info.st_mode)) {
        forget(directory);
        return nullptr;
    }
    auto kept = listings_.find(directory);
    if (kept != listings_.end()) {
        Listing& listing = kept->second;
        if (listing.device == info.st_dev && listing.inode == info.st_ino) {
            const bool unchanged =
                sameTime(listing.modified, info.st_mtim) && sameTime(listing.changed, info.st_ctim);
            if (unchanged || listing.noticed) {
                listing.modified = info.st_mtim;
                listing.changed = info.st_ctim;
                listing.noticed = false;
                if (inRun_) {
                    lookedAtInRun_.insert(directory);
                }
                return &listing;
            }
        }
        forget(directory);
    }
    return readListing(directory, info);
}

// Watches the directory, then reads it: a change while it is read comes as a notice too,
// and applying the notices in order after the read leaves each name as its last change did.
DirectoryIndex::Listing* DirectoryIndex::readListing(const std::string& directory,
                                                     const struct stat& info) {
    const int watch = ::inotify_add_watch(notices_, openableDirectory(directory), WatchedChanges);
    if (watch < 0) {
        return nullptr;
    }
    std::optional<DirectoryNames> names = readDirectoryNames(directory);
    if (!names) {
        if (!watched_.contains(watch)) {
            ::inotify_rm_watch(notices_, watch);
        }
        return nullptr;
    }
    ++reads_;
    Listing listing;
    listing.device = info.st_dev;
    listing.inode = info.st_ino;
    listing.modified = info.st_mtim;
    listing.changed = info.st_ctim;
    listing.watch = watch;
    listing.names = std::move(*names);
    std::vector<std::string>& paths = watched_[watch];
    if (std::find(paths.begin(), paths.end(), directory) == paths.end()) {
        paths.push_back(directory);
    }
    if (inRun_) {
        lookedAtInRun_.insert(directory);
    }
    return &(listings_[directory] = std::move(listing));
}

// Applies every notice that has arrived to the listings it concerns.
void DirectoryIndex::takeNotices() {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(notices_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
            if (notice->mask & IN_Q_OVERFLOW) {
                forgetAll();
                continue;
            }
            if (notice->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                forgetWatch(notice->wd);
                continue;
            }
            const auto paths = watched_.find(notice->wd);
            if (paths == watched_.end() || notice->len == 0) {
                continue;
            }
            const std::string name(notice->name, ::strnlen(notice->name, notice->len));
            const bool added = (notice->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            for (const std::string& path : paths->second) {
                auto listing = listings_.find(path);
                if (listing == listings_.end()) {
                    continue;
                }
                Listing& kept = listing->second;
                kept.noticed = true;
                if (added) {
                    kept.names.add(name);
                } else {
                    kept.names.remove(name);
                }
            }
        }
        // A read gives every notice that fits: with room left for the longest, none was
        // waiting, and asking again would only be told so.
        if (static_cast<std::size_t>(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer) {
            return;
        }
    }
}

void DirectoryIndex::forget(const std::string& directory) {
    auto listing = listings_.find(directory);
    if (listing == listings_.end()) {
        return;
    }
    const int watch = listing->second.watch;
    listings_.erase(listing);
    auto paths = watched_.find(watch);
    if (paths == watched_.end()) {
        return;
    }
    std::erase(paths->second, directory);
    if (paths->second.empty()) {
        watched_.erase(paths);
        ::inotify_rm_watch(notices_, watch);
    }
}

void DirectoryIndex::forgetWatch(int watch) {
    auto paths = watched_.find(watch);
    if (paths == watched_.end()) {
        return;
    }
    for (const std::string& path : paths->second) {
        listings_.erase(path);
    }
    watched_.erase(paths);
    ::inotify_rm_watch(notices_, watch);
}

void DirectoryIndex::forgetAll() {
    for (const auto& [watch, paths] : watched_) {
        ::inotify_rm_watch(notices_, watch);
    }
    watched_.clear();
    listings_.clear();
}

}  // namespace kavren
