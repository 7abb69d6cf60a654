// loadAssessment on any file: it never reads more than the table holds, and what it reads,
// saved and loaded again, is unchanged; saving that gives the same bytes again.
#include <cstdint>
#include <memory>
#include <string>

#include "data/assessment.h"
#include "data/data_file_text.h"
#include "data/load_assessment.h"
#include "data/save_assessment.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kavren;
using fuzz::check;

bool sameAssessment(const Assessment& a, const Assessment& b) {
    if (a.projectName.view() != b.projectName.view() ||
        a.assessmentName.view() != b.assessmentName.view() || a.units.view() != b.units.view() ||
        a.dependency.view() != b.dependency.view()) {
        return false;
    }
    for (std::size_t slot = 0; slot < MaxComponents; ++slot) {
        const Component* x = a.components[slot].get();
        const Component* y = b.components[slot].get();
        if ((x == nullptr) != (y == nullptr)) {
            return false;
        }
        if (x != nullptr &&
            (x->name.view() != y->name.view() || x->minimum.view() != y->minimum.view() ||
             x->mode.view() != y->mode.view() || x->maximum.view() != y->maximum.view())) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enterWorkDirectory();
    fuzz::removeAllFiles();
    fuzz::writeFile("IN.DAT", std::string(reinterpret_cast<const char*>(data), size));

    auto first = std::make_unique<Assessment>();
    const LoadResult result = loadAssessment("IN.DAT", *first);
    check(result != LoadResult::NewFile, "an existing file is read");
    if (result == LoadResult::TooManyComponents) {
        check(componentCount(*first) == 0, "a refused file leaves the assessment empty");
        return 0;
    }
    // Read back, the components sit in slots 1, 2, 3 ... without gaps.
    const std::size_t count = componentCount(*first);
    for (std::size_t slot = 0; slot < count; ++slot) {
        check(first->components[slot] != nullptr, "no gap between components");
    }
    check(first->projectName.view().size() <= ProjectNameLength &&
              first->dependency.view().size() <= NumberTextLength,
          "fields within their lengths");

    const std::string text = dataFileText(*first);
    saveAndReleaseAssessment("OUT.DAT", *first);
    check(fuzz::readFile("OUT.DAT") == text, "the save writes the data file text");
    check(componentCount(*first) == 0, "the save releases the components");

    auto second = std::make_unique<Assessment>();
    check(loadAssessment("OUT.DAT", *second) == LoadResult::Loaded, "the saved file loads");
    auto again = std::make_unique<Assessment>();
    check(loadAssessment("IN.DAT", *again) == LoadResult::Loaded, "the input loads again");
    check(sameAssessment(*second, *again), "saved and loaded again, the assessment is unchanged");
    saveAndReleaseAssessment("AGAIN.DAT", *second);
    check(fuzz::readFile("AGAIN.DAT") == text, "saving it again gives the same bytes");
    return 0;
}
