/*
 * Loads a data file into an assessment: one line is skipped, four header fields follow, then
 * groups of four fields, one per component, until the end of the file. loadAssessment opens and
 * closes the file and hands the part after the first line to loadAssessmentAfterTag, which empties
 * the assessment again when an exception passes through. So the caller finds either what was read
 * or an empty assessment, not half of one.
 */
#include "data/load_assessment.h"

#include <new>

#include "base/program_end.h"
#include "data/field_reader.h"
#include "data/files.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr const char* Location = "loadAssessment";

template <std::size_t N>
void readInto(InputFile& file, FixedText<N>& text) {
    text = readField(file, N, Location);
}

LoadResult readAssessment(InputFile& file, Assessment& assessment) {
    readInto(file, assessment.projectName);
    readInto(file, assessment.assessmentName);
    readInto(file, assessment.units);
    readInto(file, assessment.dependency);
    // The end of the file is tested before the slot, so a file with exactly MaxComponents
    // components loads; one byte more starts another component and is refused.
    for (std::size_t slot = 0; !atEndOfFile(file, Location); ++slot) {
        if (slot == MaxComponents) {
            clearAssessment(assessment);
            return LoadResult::TooManyComponents;
        }
        auto component = std::make_unique<Component>();
        readInto(file, component->name);
        readInto(file, component->minimum);
        readInto(file, component->mode);
        readInto(file, component->maximum);
        assessment.components[slot] = std::move(component);
    }
    return LoadResult::Loaded;
}

}  // namespace

std::string tooManyComponentsMessage(std::string_view fileName) {
    return std::string(fileName) + " holds more than " + wholeNumberText(MaxComponents, 0) +
           " components; KAVREN cannot edit it. The file is unchanged.";
}

LoadResult loadAssessmentAfterTag(InputFile& file, Assessment& assessment) {
    clearAssessment(assessment);
    try {
        return readAssessment(file, assessment);
    } catch (const std::bad_alloc&) {
        clearAssessment(assessment);
        throw RuntimeError{HeapOverflow, Location, "no memory for a component"};
    } catch (...) {
        clearAssessment(assessment);
        throw;
    }
}

LoadResult loadAssessment(std::string_view fileName, Assessment& assessment,
                          const ReadCheck& check) {
    // Needed although loadAssessmentAfterTag clears too: a failed open or a throw from skipLine
    // ends the load before that call.
    clearAssessment(assessment);
    InputFile file;
    if (file.open(fileName) != 0) {
        assessment.dependency = "0.0";
        return LoadResult::NewFile;
    }
    file.watch(check);
    skipLine(file, Location);
    const LoadResult result = loadAssessmentAfterTag(file, assessment);
    if (int code = file.close()) {
        throw fileOperationError(code, Location, file.path().bytes());
    }
    return result;
}

}  // namespace kavren
