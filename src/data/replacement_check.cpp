/*
 * Follows the name to what it reaches and sorts that into three answers, testing its kind before
 * comparing its identity with the files being read.
 */
#include "data/replacement_check.h"

#include <sys/stat.h>

#include <algorithm>

namespace kavren {

ReplacementRefusal replacementRefusal(const FileName& name,
                                      const std::vector<FileIdentity>& beingRead) {
    const SystemPath path = resolveFileName(name);
    struct stat info;
    // Whatever makes stat fail, a missing file or a directory that may not be searched, gives None
    // here.
    if (::stat(path.c_str(), &info) != 0) {
        return ReplacementRefusal::None;  // no file there yet, or a link to none
    }
    if (kindOfMode(info.st_mode) == FileKind::Other) {
        return ReplacementRefusal::NotAFile;
    }
    const FileIdentity reached = identityOf(info);
    const bool read =
        std::any_of(beingRead.begin(), beingRead.end(),
                    [&](const FileIdentity& file) { return reached.sameFileAs(file); });
    return read ? ReplacementRefusal::BeingRead : ReplacementRefusal::None;
}

}  // namespace kavren
