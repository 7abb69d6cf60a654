#include "compute/export_records.h"

#include "base/program_end.h"
#include "compute/aggregation_file.h"
#include "compute/arithmetic_location.h"
#include "compute/output_names.h"
#include "compute/read_components.h"
#include "compute/report_writer.h"
#include "data/field_reader.h"
#include "data/files.h"

namespace kavren {

namespace {

// The degree of dependency as the file gives it; the run forces it to 1 when exactly one
// component is uncertain, but the report shows the file's.
Real fileDependency(const std::string& dataFileName) {
    InputFile data;
    if (int code = data.open(dataFileName)) {
        throw fileOperationError(code, "runComputation", FileName(dataFileName).system().bytes());
    }
    for (int line = 0; line < 4; ++line) {
        skipLine(data, "readComponents");
    }
    const Real dependency = readNumber(data);
    data.close();
    return dependency;
}

}  // namespace

int computeRecords(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
                   ComputedRecords& records) {
    display.runStarted();
    const OutputNames names = deriveOutputNames(dataFileName);
    if (!outputNamesUsable(names, dataFileName)) {
        display.outputNamesRefused(names);
        return ExitRefused;
    }
    InputFile data;
    if (int code = data.open(dataFileName)) {
        throw fileOperationError(code, "runComputation", FileName(dataFileName).system().bytes());
    }
    // The report is made as the run makes it, so that the run fails where it fails.
    std::string report;
    RunSummary summary;
    EstimateTable table;
    table.reserve(MaxComponents);
    const ReadOutcome read =
        readComponents(data, report, names.summaryFileName, summary, table, display, clock);
    if (int code = data.close()) {
        throw fileOperationError(code, "readComponents", data.path().bytes());
    }
    if (read == ReadOutcome::TooManyComponents) {
        display.tooManyComponents();
        return ExitRefused;
    }
    records.projectName = summary.projectName;
    records.assessmentName = summary.assessmentName;
    records.units = summary.units;
    records.dependency = fileDependency(dataFileName);
    if (read == ReadOutcome::Components) {
        writeEstimatesSection(report, display, summary, table);
        const AggregateEstimate aggregate =
            atLocation("aggregateEstimates", [&] { return aggregateEstimates(summary); });
        std::string aggregation;
        writeAggregation(aggregate, summary, report, aggregation);
        records.total = aggregate;
    }
    records.components = std::move(table);
    if (read == ReadOutcome::NoComponents) {
        display.noComponents();
    }
    return ExitOrderly;
}

}  // namespace kavren
