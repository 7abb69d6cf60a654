#include "compute/aggregation_file.h"

#include "base/text_codes.h"
#include "compute/report_writer.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr int AggregationNumberWidth = 16;

}  // namespace

void writeAggregation(const AggregateEstimate& aggregate, const RunSummary& summary,
                      std::string& report, std::string& aggregation) {
    writeAggregationRowStart(report, aggregate);

    aggregation.append(AggregationFileTag).append(LineEnd);
    aggregation.append(summary.assessmentName).append(LineEnd);
    aggregation.append(exponentForm(aggregate.mean, AggregationNumberWidth));
    aggregation.append(exponentForm(aggregate.standardDeviation, AggregationNumberWidth));
    aggregation.append(LineEnd);

    for (Real fractile : aggregate.fractiles) {
        writeAggregationCell(report, fractile);
        aggregation.append(exponentForm(fractile, AggregationNumberWidth)).append(LineEnd);
    }
    writeAggregationRowEnd(report);
}

}  // namespace kavren
