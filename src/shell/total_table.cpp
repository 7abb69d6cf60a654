#include "shell/total_table.h"

#include "compute/exact_total.h"

namespace kavren {

const std::vector<double>& defaultTotalPercents() {
    static const std::vector<double> percents = {1, 5, 10, 20, 25, 50, 75, 80, 90, 95, 99};
    return percents;
}

TotalTable totalTableOf(const ComputedRun& run, const std::vector<double>& percents,
                        const std::vector<double>& values) {
    const RunSummary& summary = run.summary;
    TotalTable table;
    table.dataFileName = run.dataFileName;
    table.projectName = summary.projectName;
    table.assessmentName = summary.assessmentName;
    table.units = summary.units;
    table.fileDependency = summary.fileDependency;
    table.dependency = summary.dependency;
    if (run.aggregate) {
        table.mean = run.aggregate->mean;
        table.standardDeviation = run.aggregate->standardDeviation;
    }
    const TotalModels models = totalModelsOf(run);
    table.isDistribution = models.isDistribution();
    for (const double percent : percents) {
        const double q = percent / 100;
        TotalValueRow row{percent, models.approximateValueAt(q), models.exactValueAt(q)};
        for (int i = 0; i < FractileCount; ++i) {
            if (q == FractileNotExceeding[i]) {
                row.fractile = FractileNames[i];
            }
        }
        table.at.push_back(row);
    }
    for (const double value : values) {
        TotalChanceRow row{value, models.approximateProbabilityWithin(value),
                           models.exactProbabilityWithin(value)};
        for (std::optional<double>* p : {&row.approximation, &row.exact}) {
            if (*p) {
                **p *= 100;
            }
        }
        table.within.push_back(row);
    }
    return table;
}

}  // namespace kavren
