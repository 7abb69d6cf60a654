#include "compute/read_components.h"

#include <algorithm>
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

// Blanks and control characters, which part the numbers; code 26 ends the file's text.
bool isNumberSeparator(char c) {
    return static_cast<std::uint8_t>(c) <= ' ' && static_cast<std::uint8_t>(c) != EndOfFileMark;
}

bool isNumberCharacter(char c) {
    return static_cast<std::uint8_t>(c) > ' ';
}

void addToSums(RunSummary& summary, const ComponentEstimate& estimate) {
    summary.meanSum += estimate.mean;
    summary.sdSum += estimate.standardDeviation;
    summary.varianceSum += estimate.standardDeviation * estimate.standardDeviation;
    for (int i = 0; i < FractileCount; ++i) {
        summary.fractileSums[i] += estimate.fractiles[i];
    }
}

[[noreturn]] void refuseNumber(std::string_view text) {
    throw RuntimeError{InvalidNumericFormat, "readNumber", "not a number: " + std::string(text)};
}

// The number's text as the data file gives it, and its value.
Real numberOf(std::string_view text) {
    const ParsedReal parsed = parseReal(text);
    if (!parsed.ok) {
        refuseNumber(text);
    }
    return parsed.value;
}

// readNumber where the number or its line reaches past the bytes read ahead.
Real readNumberInPieces(InputFile& data) {
    // The separators before the number, over as many blocks as they fill.
    std::string_view bytes = bytesAhead(data, "readNumber");
    while (!bytes.empty()) {
        std::size_t skipped = 0;
        while (skipped < bytes.size() && isNumberSeparator(bytes[skipped])) {
            ++skipped;
        }
        data.take(skipped);
        if (skipped < bytes.size()) {
            bytes.remove_prefix(skipped);
            break;
        }
        bytes = bytesAhead(data, "readNumber");
    }
    if (bytes.empty() || bytes.front() == static_cast<char>(EndOfFileMark)) {
        return Real();
    }
    char text[NumberReadLength];
    std::size_t length = 0;
    for (;;) {
        std::size_t at = 0;
        while (at < bytes.size() && isNumberCharacter(bytes[at])) {
            if (length < NumberReadLength) {
                text[length++] = bytes[at];
            }
            ++at;
        }
        data.take(at);
        if (at < bytes.size()) {
            break;
        }
        bytes = bytesAhead(data, "readNumber");
        if (bytes.empty()) {
            break;
        }
    }
    const Real value = numberOf(std::string_view(text, length));
    skipLine(data, "readNumber");
    return value;
}

}  // namespace

Real readNumber(InputFile& data) {
    // Mostly the number and the rest of its line lie among the bytes read ahead: the number
    // is read from there.
    const std::string_view bytes = bytesAhead(data, "readNumber");
    std::size_t start = 0;
    while (start < bytes.size() && isNumberSeparator(bytes[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < bytes.size() && isNumberCharacter(bytes[end])) {
        ++end;
    }
    const std::size_t lineEnd = lineEndIn(bytes, end);
    if (lineEnd == bytes.size()) {
        return readNumberInPieces(data);
    }
    if (start == end) {
        data.take(start);  // code 26: the end of the file's text
        return Real();
    }
    const Real value = numberOf(bytes.substr(start, std::min(end - start, NumberReadLength)));
    takeThroughLineEnd(data, bytes, lineEnd, "readNumber");
    return value;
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

    // Room for as many components as the file can hold (each takes at least 11 bytes: an
    // empty name and three one-digit numbers on lines of their own), so the table is never
    // moved while it is filled.
    const auto fileSize = static_cast<std::size_t>(std::max<off_t>(data.status().st_size, 0));
    table.reserve(table.size() + std::min(MaxComponents, fileSize / 11 + 1));
    int count = 0;
    int uncertainCount = 0;
    while (!atEndOfFile(data, "readComponents")) {
        if (count == static_cast<int>(MaxComponents)) {
            return ReadOutcome::TooManyComponents;
        }
        display.componentRead();
        ++count;
        char name[ComponentNameLength];
        const std::size_t nameLength =
            readFieldInto(data, name, ComponentNameLength, "readComponents");
        const Real minimum = readNumber(data);
        const Real mode = readNumber(data);
        const Real maximum = readNumber(data);
        if (minimum < mode || mode < maximum) {
            ++uncertainCount;
        }
        ComponentEstimate& estimate = table.emplace_back(atLocation(
            "estimateComponent", [&] { return estimateComponent(minimum, mode, maximum); }));
        estimate.name.assign(std::string_view(name, nameLength));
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
