#pragma once

// The data files of the tests (the golden files' and the fuzzers' seeds) and every real a
// run computes from one of them, for the tests that hold number texts to their former forms.
#include <filesystem>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "base/text_output.h"
#include "compute/computed_run.h"
#include "compute/line_display.h"
#include "compute/run_computation.h"

namespace kavren::test {

// The golden inputs and the computation fuzzer's seeds (not the expected outputs).
inline std::vector<std::filesystem::path> testDataFiles() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {fs::path(KAVREN_TEST_DATA_DIR), fs::path(KAVREN_TESTS_DIR) / "fuzz/corpus/computation"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".KVL" && extension != ".AGG" && extension != ".py") {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

struct TestDataRun {
    std::filesystem::path file;
    ComputedRun run;
};

// The runs of the files of testDataFiles() that compute (a refused file or one that faults
// gives none), each computed from a copy named RUN.DAT in the current directory.
inline std::vector<TestDataRun> runsOfTestDataFiles() {
    std::vector<TestDataRun> runs;
    for (const std::filesystem::path& file : testDataFiles()) {
        std::filesystem::copy_file(file, "RUN.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        HeldText said;
        LineDisplay display(said, "RUN.DAT");
        ComputedRun run;
        try {
            if (computeRun(display, "RUN.DAT", run) != 0) {
                continue;
            }
        } catch (const RuntimeError&) {
            continue;
        }
        runs.push_back({file, std::move(run)});
    }
    return runs;
}

// Every real of a computed run: the inputs, the estimates, the sums and the aggregate.
inline std::vector<Real> realsOf(const ComputedRun& run) {
    std::vector<Real> reals = {run.summary.dependency, run.summary.fileDependency,
                               run.summary.meanSum, run.summary.sdSum, run.summary.varianceSum};
    reals.insert(reals.end(), run.summary.fractileSums.begin(), run.summary.fractileSums.end());
    for (const ComponentEstimate& c : run.table) {
        reals.insert(reals.end(), {c.minimum, c.mode, c.maximum, c.mean, c.standardDeviation});
        reals.insert(reals.end(), c.fractiles.begin(), c.fractiles.end());
    }
    if (run.aggregate) {
        reals.insert(reals.end(), {run.aggregate->mean, run.aggregate->standardDeviation});
        reals.insert(reals.end(), run.aggregate->fractiles.begin(), run.aggregate->fractiles.end());
    }
    return reals;
}

}  // namespace kavren::test
