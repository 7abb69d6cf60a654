/*
 * Puts new contents in a file's place through a temporary in the same directory. Creation joins a
 * random suffix to the target's name, shortening the name where the file system demands it, and
 * retries while names are taken. The caller then writes and closes the file before asking for the
 * rename; without a rename or a request to keep it, the destructor removes it.
 */
#include "data/replacement_file.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include "data/name_matching.h"

namespace kavren {

namespace {

constexpr int TemporaryNameAttempts = 100;

// ".xxxxxxxx.EXTENSION": the random part in hexadecimal.
std::string temporarySuffix(std::string_view extension, unsigned random) {
    // The dot, eight hexadecimal digits of a 32-bit number, the second dot and the final zero take
    // 11 of these bytes.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.", random);
    return std::string(suffix).append(extension);
}

// A number from the system's random source, asked directly: the C++ library's random device
// first probes the processor for its own generator, which in a virtual machine costs more
// than the whole rest of a name. Without one, the time stands in.
unsigned randomNumber() {
    unsigned number = 0;
    // GRND_NONBLOCK makes the call fail rather than wait for the source to be ready; the -1 it
    // then gives cannot equal the size, so the clock is used.
    if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) {
        return number;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned>(now.tv_nsec) ^ static_cast<unsigned>(now.tv_sec);
}

}  // namespace

SystemPath nameBeside(const SystemPath& target, std::string_view suffix, std::size_t longest) {
    const std::string& bytes = target.bytes();
    const std::size_t slash = bytes.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // With 255 bytes and the 13 of ".0012ab3f.tmp", 242 are left for the target's name; a suffix
    // that fills the limit leaves none.
    const std::size_t room = longest > suffix.size() ? longest - suffix.size() : 0;
    const std::size_t nameLength = std::min(bytes.size() - nameStart, room);
    const std::string name = bytes.substr(0, nameStart + nameLength).append(suffix);
    return target.isMatched() ? SystemPath::matched(name) : SystemPath(name);
}

std::size_t longestNameBeside(const SystemPath& target) {
    const SystemPath directory = directoryOf(target);
    const long limit = ::pathconf(openableDirectory(directory.bytes()), _PC_NAME_MAX);
    // pathconf gives -1 on failure or when there is no limit, and NAME_MAX then stands.
    return limit > 0 && limit < NAME_MAX ? static_cast<std::size_t>(limit) : NAME_MAX;
}

int withNameBeside(const SystemPath& target, std::string_view suffix,
                   const std::function<int(const SystemPath&)>& use) {
    const int code = use(nameBeside(target, suffix));
    if (code != ENAMETOOLONG) {
        return code;
    }
    const std::size_t longest = longestNameBeside(target);
    // At the full NAME_MAX the second name would equal the first, so the refusal is passed on
    // untried.
    return longest < NAME_MAX ? use(nameBeside(target, suffix, longest)) : code;
}

SystemPath directoryOf(const SystemPath& path) {
    const std::string& bytes = path.bytes();
    std::size_t slash = bytes.rfind('/');
    std::string directory = slash == std::string::npos ? std::string() : bytes.substr(0, slash + 1);
    return path.isMatched() ? SystemPath::matched(std::move(directory))
                            : SystemPath(std::move(directory));
}

ReplacementFile::~ReplacementFile() {
    // After a failed creation nothing is removed, since a file under that name is not this
    // object's.
    if (created_ && !replaced_) {
        file_.close();
        removeFile(file_.path());
    }
}

int ReplacementFile::create(const SystemPath& target, std::string_view extension, unsigned mode) {
    target_ = target;
    unsigned random = randomNumber();
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        if (attempt > 0) {
            // Unsigned arithmetic wraps, and carrying the old value along varies the name even if
            // the clock has barely moved.
            random = random * 2654435761u + randomNumber();  // the name was taken
        }
        const int code = withNameBeside(
            target, temporarySuffix(extension, random),
            [&](const SystemPath& name) { return file_.create(name, Creation::Exclusive, mode); });
        if (code != EEXIST) {
            created_ = code == 0;
            return code;
        }
    }
    return EEXIST;
}

int ReplacementFile::replaceTarget() {
    // EBADF also answers a call before creation has succeeded. If the rename fails, the destructor
    // still removes the temporary.
    if (!created_ || file_.isOpen()) {
        return EBADF;
    }
    if (int code = renameFile(file_.path(), target_)) {
        return code;
    }
    replaced_ = true;
    return 0;
}

}  // namespace kavren
