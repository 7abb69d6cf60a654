#include "compute/run_computation.h"

#include "base/program_end.h"
#include "compute/aggregate_estimates.h"
#include "compute/aggregation_file.h"
#include "compute/arithmetic_location.h"
#include "compute/read_components.h"
#include "compute/report_writer.h"
#include "compute/run_summary.h"
#include "console/emphasis.h"

namespace kavren {

namespace {

[[noreturn]] void failOpening(int code, const std::string& name) {
    throw fileOperationError(code, "runComputation", name);
}

void openRunFiles(RunFiles& files, const std::string& dataFileName, const OutputNames& names) {
    if (int code = files.data.open(dataFileName)) {
        failOpening(code, dataFileName);
    }
    if (int code = files.summary.create(names.summaryFileName)) {
        failOpening(code, names.summaryFileName);
    }
    if (int code = files.aggregation.create(names.aggregationFileName)) {
        failOpening(code, names.aggregationFileName);
    }
}

void writeLabelledName(Console& console, std::string_view label, const std::string& name) {
    console.write(label);
    emphasisOn(console);
    console.write("  ");
    console.write(name);
    console.write("  ");
    emphasisOff(console);
}

// Nothing has been created yet: the names are shown with the reason and the
// program ends without touching any file.
[[noreturn]] void refuseOutputNames(Console& console, const OutputNames& names) {
    console.writeLine();
    console.writeLine();
    console.writeLine("       *** Output file names not usable ***");
    console.writeLine();
    writeLabelledName(console, "  Output summary file : ", names.summaryFileName);
    console.writeLine();
    writeLabelledName(console, "Aggregation data file : ", names.aggregationFileName);
    console.writeLine();
    console.writeLine();
    console.writeLine("  They must differ from each other and from the data file.");
    console.writeLine("  Rename the data file; no file was written.");
    console.flush();
    throw ProgramEnd{ExitRefused};
}

}  // namespace

void showOutputNames(Console& console, const OutputNames& names, RunFiles& files) {
    console.writeLine();
    console.writeLine();
    writeLabelledName(console, "  Output summary file : ", names.summaryFileName);
    console.writeLine();
    console.writeLine();
    writeLabelledName(console, "Aggregation data file : ", names.aggregationFileName);
    console.writeLine();
    console.writeLine();
    console.flush();
    closeRunFiles(files, "showOutputNames");
}

void runComputation(Console& console, const Clock& clock, const std::string& dataFileName) {
    console.setWindow(1, 1, 80, 24);
    console.clearWindow();
    console.moveCursor(1, 6);
    console.write("Computing ");

    EstimateTable table;
    table.reserve(MaxComponents);

    const OutputNames names = deriveOutputNames(dataFileName);
    if (!outputNamesUsable(names, dataFileName)) {
        refuseOutputNames(console, names);
    }
    RunFiles files;
    openRunFiles(files, dataFileName, names);

    RunSummary summary;
    readComponents(files, names.summaryFileName, summary, table, console, clock);
    writeEstimatesSection(files.summary, console, summary, table);
    const AggregateEstimate aggregate =
        atLocation("aggregateEstimates", [&] { return aggregateEstimates(summary); });
    writeAggregation(aggregate, summary, files.summary, files.aggregation);
    showOutputNames(console, names, files);
    throw ProgramEnd{ExitOrderly};
}

}  // namespace kavren
