#include "compute/output_files.h"

#include <cerrno>
#include <memory>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "data/file_claim.h"
#include "data/file_rewrite.h"
#include "data/files.h"
#include "data/replacement_file.h"

namespace kavren {

namespace {

// The previous contents of a replaced file, kept under a second name of its own while the
// outputs after it replace theirs, so that a failure there can put them back: the outputs
// change together or not at all. Keeping them is a safety net only; on a file system without
// hard links the replacement goes on without it.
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
            const int code = withNameBeside(target, ".previous" + std::to_string(attempt),
                                            [&](const SystemPath& name) {
                                                const int linked = linkFile(target, name);
                                                if (linked == 0) {
                                                    target_ = target;
                                                    kept_ = name;
                                                }
                                                return linked;
                                            });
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

// One output on its way: its name claimed, its new contents beside it, and what puts the
// previous contents back should a later output fail.
struct PendingOutput {
    FileClaim claim;
    FileRewrite rewrite;
    PreviousContents previous;
};

}  // namespace

std::optional<OutputRefusal> writeOutputs(std::vector<OutputContents> outputs,
                                          const std::string& dataFileName,
                                          const OutputLocations& locations) {
    return writeOutputs(std::move(outputs), identifyFile(dataFileName), locations);
}

std::optional<OutputRefusal> writeOutputs(std::vector<OutputContents> outputs,
                                          const FileIdentity& data,
                                          const OutputLocations& locations) {
    std::vector<std::unique_ptr<PendingOutput>> pending;
    for (const OutputContents& output : outputs) {
        pending.push_back(std::make_unique<PendingOutput>());
        if (int code = pending.back()->claim.claim(output.name)) {
            throw fileOperationError(code, locations.claim, output.name.system().bytes());
        }
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const FileClaim& claim = pending[i]->claim;
        if (claim.notAFile()) {
            return OutputRefusal::NotAFile;
        }
        if (claim.identity().sameFileAs(data)) {
            return OutputRefusal::Collide;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (claim.identity().sameFileAs(pending[j]->claim.identity())) {
                return OutputRefusal::Collide;
            }
        }
    }

    // The new contents, complete, beside each claimed file (or, for one rewritten in place, a
    // copy of its old contents). A file the claim created is new: it keeps nothing.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingOutput& output = *pending[i];
        const int code =
            output.claim.created()
                ? output.rewrite.prepare(output.claim.target(), std::move(outputs[i].bytes), false,
                                         false)
                : output.rewrite.prepare(output.claim.target(), std::move(outputs[i].bytes),
                                         output.claim.status(), false);
        if (code != 0) {
            throw fileOperationError(code, locations.write, output.claim.target().bytes());
        }
    }
    // Nothing is put in place once a signal has asked the program to end.
    stopOnRecordedSignal();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingOutput& output = *pending[i];
        if (i + 1 < pending.size() && !output.claim.created() &&
            output.rewrite.method() == FileRewrite::Method::Replacement) {
            output.previous.keep(output.claim.target());
        }
        if (int code = output.rewrite.commit()) {
            // The outputs before this one back as they were: one the claim created goes with
            // the claim, an older one comes back.
            for (std::size_t j = 0; j < i; ++j) {
                if (pending[j]->rewrite.method() == FileRewrite::Method::InPlace) {
                    pending[j]->rewrite.undoInPlace();
                } else {
                    pending[j]->previous.putBack();
                }
            }
            throw fileOperationError(code, locations.write, output.rewrite.target().bytes());
        }
    }
    for (std::unique_ptr<PendingOutput>& output : pending) {
        output->rewrite.finish();
        output->claim.keep();
    }
    return std::nullopt;
}

std::optional<OutputRefusal> writeOutputFiles(const OutputNames& names,
                                              const FileIdentity& dataFile, std::string report,
                                              std::string aggregation) {
    std::vector<OutputContents> outputs;
    outputs.push_back({names.summaryFileName, std::move(report)});
    outputs.push_back({names.aggregationFileName, std::move(aggregation)});
    return writeOutputs(std::move(outputs), dataFile);
}

}  // namespace kavren
