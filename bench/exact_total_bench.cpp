// The exact distribution of the total: its value at the 11 default percentages of --total,
// from the components to the numbers, for files of typed-looking components (those of the
// other benchmarks) and for a file whose few wide components dominate many narrow ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "compute/exact_total.h"
#include "compute/sum_fixtures.h"

namespace {

const double DefaultPercents[] = {0.01, 0.05, 0.1, 0.2, 0.25, 0.5, 0.75, 0.8, 0.9, 0.95, 0.99};

void exactPercentiles(benchmark::State& state, const std::vector<kavren::TrianglePart>& parts) {
    double mean = 0, variance = 0;
    for (const kavren::TrianglePart& part : parts) {
        mean += (part.minimum + part.mode + part.maximum) / 3;
        variance += part.standardDeviation * part.standardDeviation;
    }
    for (auto _ : state) {
        const kavren::TotalModels models(parts, 0.5, mean, std::sqrt(variance));
        for (double q : DefaultPercents) {
            benchmark::DoNotOptimize(models.exactValueAt(q));
        }
    }
    state.counters["components"] = static_cast<double>(parts.size());
}

void typedLooking(benchmark::State& state) {
    exactPercentiles(state, kavren::typedLookingParts(static_cast<int>(state.range(0))));
}

void fewWideManyNarrow(benchmark::State& state) {
    exactPercentiles(state, kavren::concat(kavren::parts({{0, 0, 1000}, {0, 1000, 1000}}),
                                           kavren::repeated({0, 0.1, 0.3}, 990)));
}

}  // namespace

BENCHMARK(typedLooking)->Arg(12)->Arg(124)->Arg(992)->Unit(benchmark::kMillisecond);
BENCHMARK(fewWideManyNarrow)->Unit(benchmark::kMillisecond);
