#pragma once

// The data files of the tests (the golden files' and the fuzzers' seeds) and every real a
// run computes from one of them, for the tests that hold number texts to their former forms.
#include <filesystem>
#include <string>
#include <vector>

#include "compute/computed_run.h"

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
