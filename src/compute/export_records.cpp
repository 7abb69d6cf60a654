#include "compute/export_records.h"

#include "base/program_end.h"
#include "compute/run_computation.h"

namespace kavren {

int computeRecords(RunDisplay& display, const Clock& clock, const std::string& dataFileName,
                   ComputedRecords& records) {
    display.runStarted();
    ComputedRun run;
    if (const int refused = computeRun(display, clock, dataFileName, run)) {
        return refused;
    }
    records.projectName = run.summary.projectName;
    records.assessmentName = run.summary.assessmentName;
    records.units = run.summary.units;
    records.dependency = run.summary.fileDependency;
    records.total = run.aggregate;
    records.components = std::move(run.table);
    if (run.read == ReadOutcome::NoComponents) {
        display.noComponents();
    }
    return ExitOrderly;
}

}  // namespace kavren
