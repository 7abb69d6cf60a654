#include "data/file_rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/name_matching.h"

namespace kavren {

namespace {

constexpr std::string_view CopyExtension = "old";

// Whether `rest` is what follows the file's name in a copy's name: ".xxxxxxxx.old".
bool isCopySuffix(std::string_view rest) {
    constexpr std::size_t Digits = 8;
    if (rest.size() != 1 + Digits + 1 + CopyExtension.size() || rest.front() != '.' ||
        rest[1 + Digits] != '.' || rest.substr(2 + Digits) != CopyExtension) {
        return false;
    }
    return std::all_of(rest.begin() + 1, rest.begin() + 1 + Digits, [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0 &&
               !std::isupper(static_cast<unsigned char>(c));
    });
}

// Writes `bytes` to `file`, flushed to disk when `sync`, and closes it.
int writeAndClose(OutputFile& file, const std::string& bytes, bool sync) {
    if (int code = file.write(bytes)) {
        return code;
    }
    if (sync) {
        if (int code = file.syncToDisk()) {
            return code;
        }
    }
    return file.close();
}

}  // namespace

FileRewrite::~FileRewrite() {
    if (!targetWhole_ && copy_) {
        copy_->keep();  // the one whole version left is the copy
    }
}

int FileRewrite::prepare(const SystemPath& target, std::string bytes, bool keepFile, bool sync) {
    struct stat old {};
    if (keepFile && ::stat(target.c_str(), &old) != 0) {
        keepFile = false;  // gone meanwhile: there is nothing to keep
    }
    if (!keepFile) {
        target_ = target;
        bytes_ = std::move(bytes);
        return prepareReplacement(old, false, sync);
    }
    return prepare(target, std::move(bytes), old, sync);
}

int FileRewrite::prepare(const SystemPath& target, std::string bytes, const struct stat& old,
                         bool sync) {
    target_ = target;
    bytes_ = std::move(bytes);
    if (old.st_nlink > 1) {
        return prepareInPlace();  // a new file would part the target from its other names
    }
    return prepareReplacement(old, true, sync);
}

int FileRewrite::prepareReplacement(const struct stat& old, bool keepFile, bool sync) {
    method_ = Method::Replacement;
    replacement_ = std::make_unique<ReplacementFile>();
    if (int code = replacement_->create(target_)) {
        return code;
    }
    OutputFile& file = replacement_->file();
    if (keepFile) {
        // The owner and group first: a change of owner clears the set-id bits. The mode is
        // set unless the new file has it already.
        struct stat made {};
        const bool known = file.status(made) == 0;
        const bool sameOwner = known && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
        if (!sameOwner && file.setOwner(old.st_uid, old.st_gid) != 0) {
            replacement_.reset();  // not permitted: the target is rewritten where it is
            return prepareInPlace();
        }
        const auto mode = static_cast<unsigned>(old.st_mode & 07777);
        if (!sameOwner || (made.st_mode & 07777) != mode) {
            if (int code = file.setPermissions(mode)) {
                return code;
            }
        }
    }
    return writeAndClose(file, bytes_, sync);
}

int FileRewrite::prepareInPlace() {
    method_ = Method::InPlace;
    if (int code = readWholeFile(target_, previous_)) {
        return code;
    }
    // Readable by its owner only: the copy is the saver's, whoever owns the target.
    copy_ = std::make_unique<ReplacementFile>();
    if (int code = copy_->create(target_, CopyExtension, 0600)) {
        return code;
    }
    if (int code = writeAndClose(copy_->file(), previous_, true)) {
        return code;
    }
    // The copy's name is worth making durable before the target is touched; it is a
    // safety net, so a failure here does not stop the save.
    syncDirectory(directoryOf(target_));
    return 0;
}

int FileRewrite::writeTarget(const std::string& bytes) {
    OutputFile file;
    if (int code = file.create(target_, Creation::Replace)) {
        return code;
    }
    return writeAndClose(file, bytes, true);
}

int FileRewrite::commit() {
    if (method_ == Method::Replacement) {
        return replacement_->replaceTarget();
    }
    targetWhole_ = false;
    if (int code = writeTarget(bytes_)) {
        // The old contents back; the copy beside stays should that fail too.
        targetWhole_ = writeTarget(previous_) == 0;
        return code;
    }
    targetWhole_ = true;
    return 0;
}

int FileRewrite::undoInPlace() {
    if (method_ != Method::InPlace) {
        return 0;
    }
    targetWhole_ = false;
    const int code = writeTarget(previous_);
    targetWhole_ = code == 0;
    return code;
}

void FileRewrite::finish() {
    copy_.reset();  // removes the copy of the old contents
}

std::vector<SystemPath> leftoverRewriteCopies(const FileName& name) {
    // A name that is no link has its copies beside it, in the directory as the name spells
    // it; a link's are beside the file it reaches, named by its whole path.
    const SystemPath path = resolveFileName(name);
    struct stat named;
    const bool linked = nameStatus(path.bytes(), named) && S_ISLNK(named.st_mode);
    const SystemPath target = linked ? resolveFileTarget(path) : path;
    // The copy's name as the rewrite makes it, the file's own name cut where it must be.
    constexpr std::string_view SampleSuffix = ".00000000.old";
    const SystemPath sample = nameBeside(target, SampleSuffix);
    const SystemPath directory = directoryOf(target);
    const std::string stem = sample.bytes().substr(
        directory.bytes().size(),
        sample.bytes().size() - directory.bytes().size() - SampleSuffix.size());
    std::vector<SystemPath> copies;
    const std::optional<std::vector<std::string>> names =
        fileNamesStartingWith(directory.bytes(), stem);
    if (!names) {
        return copies;
    }
    for (const std::string& entryName : *names) {
        if (!isCopySuffix(std::string_view(entryName).substr(stem.size()))) {
            continue;
        }
        const SystemPath copy = directory + entryName;
        struct stat info;
        if (::lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) {
            copies.push_back(copy);
        }
    }
    return copies;
}

}  // namespace kavren
