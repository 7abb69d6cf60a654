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

int computeRun(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
               ComputedRun& run) {
    run.names = deriveOutputNames(dataFileName);
    const OutputNames& names = run.names;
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
    run.report.reserve(ReportCapacity);
    run.table.reserve(MaxComponents);
    run.read = readComponents(data, run.report, names.summaryFileName, run.summary, run.table,
                              display, clock);
    if (int code = data.close()) {
        throw fileOperationError(code, "readComponents", data.path().bytes());
    }
    if (run.read == ReadOutcome::TooManyComponents) {
        display.tooManyComponents();
        return ExitRefused;
    }
    // With no component the aggregation data file is written empty.
    if (run.read == ReadOutcome::Components) {
        writeEstimatesSection(run.report, display, run.summary, run.table);
        run.aggregate =
            atLocation("aggregateEstimates", [&] { return aggregateEstimates(run.summary); });
        writeAggregation(*run.aggregate, run.summary, run.report, run.aggregation);
    }
    return ExitOrderly;
}

int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName) {
    display.runStarted();
    ComputedRun run;
    if (const int refused = computeRun(display, clock, dataFileName, run)) {
        return refused;
    }
    const OutputNames& names = run.names;
    display.filesWriting();
    if (!writeOutputFiles(names, dataFileName, run.report, run.aggregation)) {
        // The names were checked at the start: something has changed them since.
        display.outputNamesRefused(
            names, outputNamesReachFiles(names) ? OutputRefusal::Collide : OutputRefusal::NotAFile);
        return ExitRefused;
    }
    if (run.read == ReadOutcome::NoComponents) {
        display.noComponents();
    } else {
        display.outputsWritten(names);
    }
    return ExitOrderly;
}

}  // namespace kavren
