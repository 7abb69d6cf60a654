#include "compute/output_names.h"

#include <sys/stat.h>

#include "data/files.h"
#include "data/name_matching.h"

namespace kavren {

namespace {

constexpr std::size_t MaxOutputNameLength = 40;

std::string cut(std::string text) {
    if (text.size() > MaxOutputNameLength) {
        text.resize(MaxOutputNameLength);
    }
    return text;
}

// Where a name leads: its resolved spelling and, when the file exists, its identity (which
// also catches links and spellings that resolving does not fold) and kind.
struct ReachedFile {
    std::string resolved;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    FileKind kind = FileKind::None;
};

ReachedFile reachedFile(std::string resolved, const struct stat& info) {
    return ReachedFile{std::move(resolved), true, info.st_dev, info.st_ino,
                       kindOfMode(info.st_mode)};
}

ReachedFile identify(const std::string& name) {
    std::string resolved = resolveFileName(name).bytes();
    // The name as matching looked at it; only a link needs following.
    struct stat info;
    if (!nameStatus(resolved, info) ||
        (S_ISLNK(info.st_mode) && ::stat(resolved.c_str(), &info) != 0)) {
        return ReachedFile{std::move(resolved)};
    }
    return reachedFile(std::move(resolved), info);
}

bool sameFile(const ReachedFile& a, const ReachedFile& b) {
    return a.resolved == b.resolved ||
           (a.exists && b.exists && a.device == b.device && a.inode == b.inode);
}

// Collide when two of the names reach one file, else NotAFile when an output reaches a
// device, a FIFO or a socket.
std::optional<OutputRefusal> refusalOf(const ReachedFile& data, const ReachedFile& summary,
                                       const ReachedFile& aggregation) {
    if (sameFile(summary, aggregation) || sameFile(summary, data) || sameFile(aggregation, data)) {
        return OutputRefusal::Collide;
    }
    if (summary.kind == FileKind::Other || aggregation.kind == FileKind::Other) {
        return OutputRefusal::NotAFile;
    }
    return std::nullopt;
}

}  // namespace

OutputNames deriveOutputNames(const std::string& dataFileName) {
    // The point is looked for in the file's own name only: one in a directory's name would
    // put the outputs elsewhere, under another name.
    const std::size_t slash = dataFileName.rfind('/');
    const std::size_t ownName = slash == std::string::npos ? 0 : slash + 1;
    const std::string base = dataFileName.substr(0, dataFileName.find('.', ownName));
    return OutputNames{cut(base + ".KVL"), cut(base + ".AGG")};
}

bool outputNamesUsable(const OutputNames& names, const std::string& dataFileName) {
    return outputNamesRefusal(names, dataFileName) != OutputRefusal::Collide;
}

std::optional<OutputRefusal> outputNamesRefusal(const OutputNames& names,
                                                const std::string& dataFileName) {
    return refusalOf(identify(dataFileName), identify(names.summaryFileName),
                     identify(names.aggregationFileName));
}

std::optional<OutputRefusal> outputNamesRefusal(const OutputNames& names, const InputFile& data) {
    return refusalOf(reachedFile(data.path().bytes(), data.status()),
                     identify(names.summaryFileName), identify(names.aggregationFileName));
}

}  // namespace kavren
