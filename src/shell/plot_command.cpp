#include "shell/plot_command.h"

#include <cmath>

#include "base/program_end.h"
#include "data/files.h"
#include "data/replacement_file.h"
#include "editor/distribution_graph.h"
#include "graphics/prepare_graphics.h"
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

void writePlotSvgFile(const std::string& svgName, const PlotData& data) {
    const std::string svg = plotSvg(data.picture, data.drivers);
    const FileName name(svgName);
    ReplacementFile file;
    int code = file.create(resolveFileTarget(name), "svg");
    if (code == 0) {
        code = file.file().write(svg);
    }
    if (code == 0) {
        code = file.file().syncToDisk();
    }
    if (code == 0) {
        code = file.file().close();
    }
    if (code == 0) {
        code = file.replaceTarget();
    }
    if (code != 0) {
        throw fileOperationError(code, "writePlotSvg", name.system().bytes());
    }
}

}  // namespace kavren
