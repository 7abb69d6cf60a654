#include "compute/aggregation_file.h"

#include "base/text_codes.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr int AggregationNumberWidth = 16;

}  // namespace

std::string aggregationFileText(const AggregateEstimate& aggregate,
                                const std::string& assessmentName) {
    std::string aggregation;
    aggregation.append(AggregationFileTag).append(LineEnd);
    aggregation.append(assessmentName).append(LineEnd);
    aggregation.append(exponentForm(aggregate.mean, AggregationNumberWidth));
    aggregation.append(exponentForm(aggregate.standardDeviation, AggregationNumberWidth));
    aggregation.append(LineEnd);
    for (Real fractile : aggregate.fractiles) {
        aggregation.append(exponentForm(fractile, AggregationNumberWidth)).append(LineEnd);
    }
    return aggregation;
}

}  // namespace kavren
