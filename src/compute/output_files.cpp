#include "compute/output_files.h"

#include <cerrno>

#include "base/program_end.h"
#include "data/file_claim.h"
#include "data/file_rewrite.h"
#include "data/files.h"
#include "data/replacement_file.h"

namespace kavren {

namespace {

constexpr const char* ClaimLocation = "runComputation";
constexpr const char* WriteLocation = "writeOutputFiles";

void claimOrFail(FileClaim& claim, const std::string& name) {
    if (int code = claim.claim(name)) {
        throw fileOperationError(code, ClaimLocation, FileName(name).system().bytes());
    }
}

// The new contents, complete, beside the claimed file (or, for one rewritten in place, a
// copy of its old contents). A file the claim created is new: it keeps nothing.
void prepare(FileRewrite& rewrite, const FileClaim& claim, const std::string& bytes) {
    if (int code = rewrite.prepare(claim.target(), bytes, !claim.created(), false)) {
        throw fileOperationError(code, WriteLocation, claim.target().bytes());
    }
}

void replace(FileRewrite& rewrite) {
    if (int code = rewrite.commit()) {
        throw fileOperationError(code, WriteLocation, rewrite.target().bytes());
    }
}

// The previous contents of a replaced file, kept under a second name of its own while the
// other output replaces its file, so that a failure there can put them back: the two
// outputs change together or not at all. Keeping them is a safety net only; on a file
// system without hard links the replacement goes on without it.
class PreviousContents {
  public:
    PreviousContents() = default;
    PreviousContents(const PreviousContents&) = delete;
    PreviousContents& operator=(const PreviousContents&) = delete;
    ~PreviousContents() {
        if (!kept_.empty()) {
            removeFile(kept_);
        }
    }

    void keep(const SystemPath& target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const SystemPath name = nameBeside(target, ".previous" + std::to_string(attempt));
            const int code = linkFile(target, name);
            if (code == 0) {
                target_ = target;
                kept_ = name;
            }
            if (code != EEXIST) {
                return;
            }
        }
    }

    void putBack() {
        if (!kept_.empty() && renameFile(kept_, target_) == 0) {
            kept_ = SystemPath();
        }
    }

  private:
    SystemPath target_;
    SystemPath kept_;
};

}  // namespace

bool writeOutputFiles(const OutputNames& names, const std::string& dataFileName,
                      const std::string& report, const std::string& aggregation) {
    FileClaim summaryClaim;
    FileClaim aggregationClaim;
    claimOrFail(summaryClaim, names.summaryFileName);
    claimOrFail(aggregationClaim, names.aggregationFileName);
    if (summaryClaim.notAFile() || aggregationClaim.notAFile()) {
        return false;
    }
    const FileIdentity data = identifyFile(dataFileName);
    if (summaryClaim.identity().sameFileAs(aggregationClaim.identity()) ||
        summaryClaim.identity().sameFileAs(data) || aggregationClaim.identity().sameFileAs(data)) {
        return false;
    }

    FileRewrite summaryFile;
    FileRewrite aggregationFile;
    prepare(summaryFile, summaryClaim, report);
    prepare(aggregationFile, aggregationClaim, aggregation);
    PreviousContents previousSummary;
    if (!summaryClaim.created() && summaryFile.method() == FileRewrite::Method::Replacement) {
        previousSummary.keep(summaryClaim.target());
    }
    replace(summaryFile);
    try {
        replace(aggregationFile);
    } catch (const RuntimeError&) {
        // A report the claim created goes with the claim; an older one comes back.
        if (summaryFile.method() == FileRewrite::Method::InPlace) {
            summaryFile.undoInPlace();
        } else {
            previousSummary.putBack();
        }
        throw;
    }
    summaryFile.finish();
    aggregationFile.finish();
    summaryClaim.keep();
    aggregationClaim.keep();
    return true;
}

}  // namespace kavren
