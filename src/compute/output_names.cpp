#include "compute/output_names.h"

#include <sys/stat.h>

#include "data/files.h"

namespace kavren {

namespace {

constexpr std::size_t MaxOutputNameLength = 40;

std::string cut(std::string text) {
    if (text.size() > MaxOutputNameLength) {
        text.resize(MaxOutputNameLength);
    }
    return text;
}

// Two names that reach the same file: equal once resolved, or (when both exist)
// the same file through links or spellings that resolving does not fold.
bool sameFile(const std::string& a, const std::string& b) {
    const std::string first = resolveFileName(a);
    const std::string second = resolveFileName(b);
    if (first == second) {
        return true;
    }
    struct stat x, y;
    return ::stat(first.c_str(), &x) == 0 && ::stat(second.c_str(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

OutputNames deriveOutputNames(const std::string& dataFileName) {
    const std::string base = dataFileName.substr(0, dataFileName.find('.'));
    return OutputNames{cut(base + ".KVL"), cut(base + ".AGG")};
}

bool outputNamesUsable(const OutputNames& names, const std::string& dataFileName) {
    return !sameFile(names.summaryFileName, names.aggregationFileName) &&
           !sameFile(names.summaryFileName, dataFileName) &&
           !sameFile(names.aggregationFileName, dataFileName);
}

}  // namespace kavren
