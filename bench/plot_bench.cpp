// The pictures of --plot for a file of 992 components: the model's curve, the drivers, both
// drawn (the graphics screen and the text screen), and the SVG with its size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "compute/aggregate_estimates.h"
#include "compute/estimate_component.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/drivers_screen.h"
#include "shell/plot_command.h"
#include "shell/plot_svg.h"

namespace {

kavren::ComputedRun runOf(int components) {
    using kavren::Real;
    kavren::ComputedRun run;
    run.summary.projectName = "Benchmark project";
    run.summary.assessmentName = "Benchmark assessment";
    run.summary.units = "kEUR";
    run.summary.dependency = Real::fromDouble(0.5);
    for (int i = 1; i <= components; ++i) {
        const double minimum = i % 17 + 0.25;
        const Real a = Real::fromDouble(minimum), c = Real::fromDouble(minimum + 3 + i % 5),
                   b = Real::fromDouble(minimum + 20 + i % 11);
        kavren::ComponentEstimate e = kavren::estimateComponent(a, c, b);
        e.name = "Component number " + std::to_string(i);
        e.minimum = a;
        e.mode = c;
        e.maximum = b;
        run.summary.meanSum += e.mean;
        run.summary.sdSum += e.standardDeviation;
        run.summary.varianceSum += e.standardDeviation * e.standardDeviation;
        for (int k = 0; k < kavren::FractileCount; ++k) {
            run.summary.fractileSums[k] += e.fractiles[k];
        }
        run.table.push_back(e);
    }
    run.summary.componentCount = components;
    run.aggregate = kavren::aggregateEstimates(run.summary);
    return run;
}

void plotPictures(benchmark::State& state) {
    const kavren::ComputedRun run = runOf(992);
    kavren::ScriptedDevice device;
    kavren::Console console(device);
    kavren::GraphicsScreen screen;
    screen.prepare();
    std::size_t svgBytes = 0;
    for (auto _ : state) {
        const kavren::PlotData data = kavren::plotDataOf(run);
        screen.open(kavren::CgaMode2);
        kavren::drawTotalCurve(screen, data.picture);
        kavren::drawDriversScreen(console, data.picture.assessmentName, data.drivers);
        const std::string svg = kavren::plotSvg(data.picture, data.drivers);
        svgBytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(svgBytes);
}

}  // namespace

BENCHMARK(plotPictures)->Unit(benchmark::kMicrosecond);
