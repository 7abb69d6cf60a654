#include "compute/run_computation.h"

#include "base/program_end.h"
#include "compute/aggregate_estimates.h"
#include "compute/aggregation_file.h"
#include "compute/arithmetic_location.h"
#include "compute/output_files.h"
#include "compute/output_names.h"
#include "compute/read_components.h"
#include "compute/report_writer.h"
#include "compute/run_summary.h"
#include "data/files.h"

namespace kavren {

namespace {

// Room for the report of a full table: the head, two rows per component, page breaks.
constexpr std::size_t ReportCapacity = 1024 + MaxComponents * (68 + 119) + 64 * 130;

}  // namespace

int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName) {
    display.runStarted();
    const OutputNames names = deriveOutputNames(dataFileName);
    if (!outputNamesUsable(names, dataFileName)) {
        display.outputNamesRefused(names, OutputRefusal::Collide);
        return ExitRefused;
    }
    if (!outputNamesReachFiles(names)) {
        display.outputNamesRefused(names, OutputRefusal::NotAFile);
        return ExitRefused;
    }

    InputFile data;
    if (int code = data.open(dataFileName)) {
        throw fileOperationError(code, "runComputation", FileName(dataFileName).system().bytes());
    }
    data.watch([&display] { display.stillReading(); });
    std::string report;
    report.reserve(ReportCapacity);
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

    // With no component the aggregation data file is written empty.
    std::string aggregation;
    if (read == ReadOutcome::Components) {
        writeEstimatesSection(report, display, summary, table);
        const AggregateEstimate aggregate =
            atLocation("aggregateEstimates", [&] { return aggregateEstimates(summary); });
        writeAggregation(aggregate, summary, report, aggregation);
    }
    display.filesWriting();
    if (!writeOutputFiles(names, dataFileName, report, aggregation)) {
        // The names were checked at the start: something has changed them since.
        display.outputNamesRefused(
            names, outputNamesReachFiles(names) ? OutputRefusal::Collide : OutputRefusal::NotAFile);
        return ExitRefused;
    }
    if (read == ReadOutcome::NoComponents) {
        display.noComponents();
    } else {
        display.outputsWritten(names);
    }
    return ExitOrderly;
}

}  // namespace kavren
