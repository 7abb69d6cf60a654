#include "compute/output_files.h"

#include "base/program_end.h"
#include "data/file_claim.h"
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

// The new contents, complete and closed, beside the claimed file.
void prepare(ReplacementFile& replacement, const FileClaim& claim, const std::string& bytes) {
    const std::string& target = claim.target().bytes();
    if (int code = replacement.create(claim.target())) {
        throw fileOperationError(code, WriteLocation, target);
    }
    OutputFile& file = replacement.file();
    if (!claim.created()) {
        if (int code = file.setPermissions(claim.permissions())) {
            throw fileOperationError(code, WriteLocation, target);
        }
    }
    if (int code = file.write(bytes)) {
        throw fileOperationError(code, WriteLocation, target);
    }
    if (int code = file.close()) {
        throw fileOperationError(code, WriteLocation, target);
    }
}

void replace(ReplacementFile& replacement) {
    if (int code = replacement.replaceTarget()) {
        throw fileOperationError(code, WriteLocation, replacement.target().bytes());
    }
}

}  // namespace

bool writeOutputFiles(const OutputNames& names, const std::string& dataFileName,
                      const std::string& report, const std::string& aggregation) {
    FileClaim summaryClaim;
    FileClaim aggregationClaim;
    claimOrFail(summaryClaim, names.summaryFileName);
    claimOrFail(aggregationClaim, names.aggregationFileName);
    const FileIdentity data = identifyFile(dataFileName);
    if (summaryClaim.identity().sameFileAs(aggregationClaim.identity()) ||
        summaryClaim.identity().sameFileAs(data) || aggregationClaim.identity().sameFileAs(data)) {
        return false;
    }

    ReplacementFile summaryFile;
    ReplacementFile aggregationFile;
    prepare(summaryFile, summaryClaim, report);
    prepare(aggregationFile, aggregationClaim, aggregation);
    replace(summaryFile);
    summaryClaim.keep();
    replace(aggregationFile);
    aggregationClaim.keep();
    return true;
}

}  // namespace kavren
