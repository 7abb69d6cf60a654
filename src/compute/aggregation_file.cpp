#include "compute/aggregation_file.h"

#include <string>

#include "compute/checked_write.h"
#include "compute/report_writer.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr int AggregationNumberWidth = 16;

}  // namespace

void writeAggregation(const AggregateEstimate& aggregate, const RunSummary& summary,
                      OutputFile& report, OutputFile& aggregation) {
    writeAggregationRowStart(report, aggregate);

    std::string head(AggregationFileTag);
    head.append(LineEnd).append(summary.assessmentName).append(LineEnd);
    head.append(exponentForm(aggregate.mean, AggregationNumberWidth));
    head.append(exponentForm(aggregate.standardDeviation, AggregationNumberWidth));
    head.append(LineEnd);
    writeChecked(aggregation, head, "writeAggregation");

    for (Real fractile : aggregate.fractiles) {
        writeAggregationCell(report, fractile);
        std::string line = exponentForm(fractile, AggregationNumberWidth);
        line.append(LineEnd);
        writeChecked(aggregation, line, "writeAggregation");
    }
    writeAggregationRowEnd(report);
}

}  // namespace kavren
