#include "compute/read_components.h"

#include <cstdint>

#include "base/program_end.h"
#include "base/text_codes.h"
#include "compute/arithmetic_location.h"
#include "compute/estimate_component.h"
#include "data/field_reader.h"
#include "number/parse_real.h"

namespace kavren {

namespace {

constexpr std::size_t NumberReadLength = 64;

int peekChecked(InputFile& data, const char* location) {
    const int byte = data.peek();
    if (byte == InputFile::ReadFailed) {
        throwReadError(data, location);
    }
    return byte;
}

void addToSums(RunSummary& summary, const ComponentEstimate& estimate) {
    summary.meanSum += estimate.mean;
    summary.sdSum += estimate.standardDeviation;
    summary.varianceSum += estimate.standardDeviation * estimate.standardDeviation;
    for (int i = 0; i < FractileCount; ++i) {
        summary.fractileSums[i] += estimate.fractiles[i];
    }
}

}  // namespace

Real readNumber(InputFile& data) {
    int byte = peekChecked(data, "readNumber");
    while (byte != InputFile::EndOfFile && byte != EndOfFileMark && byte <= ' ') {
        data.get();
        byte = peekChecked(data, "readNumber");
    }
    if (byte == InputFile::EndOfFile || byte == EndOfFileMark) {
        return Real();
    }
    std::string text;
    while (byte != InputFile::EndOfFile && byte > ' ') {
        if (text.size() < NumberReadLength) {
            text.push_back(static_cast<char>(byte));
        }
        data.get();
        byte = peekChecked(data, "readNumber");
    }
    const ParsedReal parsed = parseReal(text);
    if (!parsed.ok) {
        throw RuntimeError{InvalidNumericFormat, "readNumber", "not a number: " + text};
    }
    skipLine(data, "readNumber");
    return parsed.value;
}

ReadOutcome readComponents(InputFile& data, RunSummary& summary, EstimateTable& table,
                           RunDisplay& display) {
    skipLine(data, "readComponents");
    summary.projectName = readField(data, ProjectNameLength, "readComponents");
    summary.assessmentName = readField(data, AssessmentNameLength, "readComponents");
    summary.units = readField(data, UnitsLength, "readComponents");
    summary.dependency = readNumber(data);
    summary.fileDependency = summary.dependency;
    summary.meanSum = summary.sdSum = summary.varianceSum = Real();
    summary.fractileSums.fill(Real());

    int count = 0;
    int uncertainCount = 0;
    while (!atEndOfFile(data, "readComponents")) {
        if (count == static_cast<int>(MaxComponents)) {
            return ReadOutcome::TooManyComponents;
        }
        display.componentRead();
        ++count;
        std::string name = readField(data, ComponentNameLength, "readComponents");
        const Real minimum = readNumber(data);
        const Real mode = readNumber(data);
        const Real maximum = readNumber(data);
        if (minimum < mode || mode < maximum) {
            ++uncertainCount;
        }
        ComponentEstimate& estimate = table.emplace_back(atLocation(
            "estimateComponent", [&] { return estimateComponent(minimum, mode, maximum); }));
        estimate.name = std::move(name);
        estimate.minimum = minimum;
        estimate.mode = mode;
        estimate.maximum = maximum;
        atLocation("readComponents", [&] { addToSums(summary, estimate); });
    }
    summary.componentCount = count;
    if (count == 0) {
        return ReadOutcome::NoComponents;
    }
    if (uncertainCount == 1) {
        summary.dependency = Real::fromInteger(1);
    }
    return ReadOutcome::Components;
}

}  // namespace kavren
