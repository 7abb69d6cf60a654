#include "compute/run_computation.h"

#include "base/program_end.h"
#include "compute/aggregate_estimates.h"
#include "compute/aggregation_file.h"
#include "compute/arithmetic_location.h"
#include "compute/output_files.h"
#include "compute/output_names.h"
#include "compute/read_components.h"
#include "compute/report_writer.h"
#include "data/file_version.h"
#include "data/files.h"

namespace kavren {

namespace {

// The output names checked and the data file read into `run`, as computeRun does it, the
// aggregate not yet computed. A data file not open yet is opened once the names pass.
int readRun(RunDisplay& display, const std::string& dataFileName, InputFile& data,
            ComputedRun& run) {
    run.dataFileName = dataFileName;
    run.names = deriveOutputNames(dataFileName);
    const OutputNames& names = run.names;
    const std::optional<OutputRefusal> refused =
        data.isOpen() ? outputNamesRefusal(names, data) : outputNamesRefusal(names, dataFileName);
    if (refused) {
        display.outputNamesRefused(names, *refused);
        return ExitRefused;
    }
    if (!data.isOpen()) {
        if (int code = data.open(dataFileName)) {
            throw fileOperationError(code, "runComputation",
                                     FileName(dataFileName).system().bytes());
        }
    }
    data.watch([&display] { display.stillReading(); });
    run.table.reserve(MaxComponents);
    const ReadOutcome read = readComponents(data, run.summary, run.table, display);
    if (int code = data.close()) {
        throw fileOperationError(code, "readComponents", data.path().bytes());
    }
    if (read == ReadOutcome::TooManyComponents) {
        display.tooManyComponents();
        return ExitRefused;
    }
    return ExitOrderly;
}

void aggregateRun(ComputedRun& run) {
    if (!run.table.empty()) {
        run.aggregate =
            atLocation("aggregateEstimates", [&] { return aggregateEstimates(run.summary); });
    }
}

}  // namespace

int computeRun(RunDisplay& display, const std::string& dataFileName, ComputedRun& run) {
    InputFile data;
    return computeRun(display, dataFileName, data, run);
}

int computeRun(RunDisplay& display, const std::string& dataFileName, InputFile& data,
               ComputedRun& run) {
    if (const int refused = readRun(display, dataFileName, data, run)) {
        return refused;
    }
    aggregateRun(run);
    return ExitOrderly;
}

int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName) {
    InputFile data;
    return computeDataFile(display, clock, dataFileName, data);
}

int computeDataFile(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
                    InputFile& data) {
    const ClockReading started = clock.now();
    display.runStarted();
    ComputedRun run;
    if (const int refused = readRun(display, dataFileName, data, run)) {
        return refused;
    }
    // The estimates' rows are written before the aggregate is computed, so that the screen
    // shows them ("Writing output") when the aggregation fails.
    std::string report = reportText(run, started, display);
    aggregateRun(run);
    std::string aggregation;  // with no component the aggregation data file is written empty
    if (run.aggregate) {
        writeAggregationRow(report, *run.aggregate);
        aggregation = aggregationFileText(*run.aggregate, run.summary.assessmentName);
    }
    const OutputNames& names = run.names;
    display.filesWriting();
    if (const std::optional<OutputRefusal> refused = writeOutputFiles(
            names, identifyFile(data), std::move(report), std::move(aggregation))) {
        // The names were checked at the start: something has changed them since.
        display.outputNamesRefused(names, *refused);
        return ExitRefused;
    }
    if (run.table.empty()) {
        display.noComponents();
    } else {
        display.outputsWritten(names);
    }
    return ExitOrderly;
}

}  // namespace kavren
