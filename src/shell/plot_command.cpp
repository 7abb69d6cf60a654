#include "shell/plot_command.h"

#include <cmath>

#include "base/program_end.h"
#include "compute/output_files.h"
#include "data/files.h"
#include "editor/distribution_graph.h"
#include "graphics/prepare_graphics.h"
#include "shell/command_line_files.h"
#include "shell/drivers_screen.h"
#include "shell/plot_svg.h"

namespace kavren {

namespace {

constexpr int DriversShown = 20;

}  // namespace

PlotData plotDataOf(const ComputedRun& run) {
    std::vector<TrianglePart> parts;
    parts.reserve(run.table.size());
    for (const ComponentEstimate& estimate : run.table) {
        parts.push_back({estimate.minimum.toDouble(), estimate.mode.toDouble(),
                         estimate.maximum.toDouble(), estimate.standardDeviation.toDouble()});
    }
    const double dependency = run.summary.dependency.toDouble();
    PlotData data;
    data.picture.projectName = run.summary.projectName;
    data.picture.assessmentName = run.summary.assessmentName;
    data.picture.units = run.summary.units;
    data.picture.aggregate = run.aggregate.value_or(AggregateEstimate{});
    data.picture.curve = totalCurve(parts, dependency, run.summary.meanSum.toDouble(),
                                    std::sqrt(run.summary.varianceSum.toDouble()));
    data.drivers = summariseDrivers(rankSpreadDrivers(run.table, dependency), DriversShown);
    data.dataFileName = run.dataFileName;
    return data;
}

void showPlot(Console& console, const PlotData& data) {
    // Prepared here, as the editor prepares it before its first page; when that fails the
    // screen cannot be opened, and the notice stays for the key.
    prepareGraphics(console.graphics());
    showGraphicsUntilKey(console,
                         [&](GraphicsScreen& screen) { drawTotalCurve(screen, data.picture); });

    drawDriversScreen(console, data.picture.assessmentName, data.drivers);
    console.readKeyPress();
}

int writePlotSvgFile(const std::string& svgName, const PlotData& data, std::ostream& errors) {
    const std::string svg = plotSvg(data.picture, data.drivers);
    const FileName name{SystemPath(svgName)};
    constexpr OutputLocations Locations{"writePlotSvg", "writePlotSvg"};
    const std::optional<OutputRefusal> refused =
        writeOutputs({{name, &svg}}, data.dataFileName, Locations);
    if (!refused) {
        return ExitOrderly;
    }
    return refuseOnCommandLine(
        errors, svgName + (*refused == OutputRefusal::NotAFile
                               ? ": is a device, a FIFO or a socket, not a file; it is left "
                                 "alone and no SVG was written."
                               : ": is the data file; it is left alone and no SVG was written."));
}

}  // namespace kavren
