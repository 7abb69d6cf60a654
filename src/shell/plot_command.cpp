/*
 * Turns a computed run into the data of a plot and shows it on the terminal or writes it as an SVG
 * file. plotDataOf comes first and gathers the curves, fractiles and drivers, so that both outputs
 * draw from the same PlotData. showPlot goes from the picture to the drivers screen and returns a
 * text for the caller to print, empty when the picture was drawn. writePlotSvgFile needs no
 * console and returns an exit code.
 */
#include "shell/plot_command.h"

#include <cmath>

#include "base/code_page_437.h"
#include "base/program_end.h"
#include "compute/output_files.h"
#include "console/picture_until_key.h"
#include "data/files.h"
#include "editor/word_lines.h"
#include "graphics/prepare_graphics.h"
#include "number/number_text.h"
#include "shell/command_line_files.h"
#include "shell/drivers_screen.h"
#include "shell/plot_svg.h"

namespace kavren {

namespace {

constexpr int DriversShown = 20;

// A number text of the report (7 characters, or 8 in the exponent form) in 8 columns.
std::string rightAligned(std::string text) {
    // The min keeps the unsigned subtraction from wrapping below zero: 6 characters get two
    // blanks, 8 or more get none.
    text.insert(0, 8 - std::min<std::size_t>(text.size(), 8), ' ');
    return text;
}

}  // namespace

PlotData plotDataOf(const ComputedRun& run) {
    const std::vector<TrianglePart> parts = trianglePartsOf(run.table);
    const double dependency = run.summary.dependency.toDouble();
    PlotData data;
    data.picture.projectName = run.summary.projectName;
    data.picture.assessmentName = run.summary.assessmentName;
    data.picture.units = run.summary.units;
    data.picture.fileDependency = run.summary.fileDependency;
    data.picture.dependency = run.summary.dependency;
    // A run without an aggregate gets a default one here, so the picture has a value in any case.
    data.picture.aggregate = run.aggregate.value_or(AggregateEstimate{});
    data.picture.curve = totalCurve(parts, dependency, run.summary.meanSum.toDouble(),
                                    std::sqrt(run.summary.varianceSum.toDouble()));
    const TotalModels models = totalModelsOf(run);
    // The exact curve is taken at the very probabilities of the approximate one, in the same
    // order, so that the two match point by point when their largest difference is sought below.
    for (const CurvePoint& point : data.picture.curve) {
        data.picture.exactCurve.push_back(
            {point.probability, models.exactValueAt(point.probability)});
    }
    data.picture.exactFractiles = exactAggregateOf(run, models).fractiles;
    data.picture.difference = largestDifference(data.picture.curve, data.picture.exactCurve);
    data.drivers = summariseDrivers(rankSpreadDrivers(run.table, dependency), DriversShown);
    data.dataFileName = run.dataFileName;
    return data;
}

std::string plotWithoutPicture(const TotalPicture& picture, const LocaleCharset& charset) {
    std::string heading = "The curve of " + picture.assessmentName;
    if (!picture.units.empty()) {
        heading += " (" + picture.units + ")";
    }
    std::string lines =
        localeTextOf(heading, charset) + " could not be drawn here; the exact total:\n";
    // One turn more than there are fractiles: the last is the mean, which comes from the aggregate
    // and must not be looked up in the fractile arrays.
    for (int i = 0; i <= FractileCount; ++i) {
        std::string name = i < FractileCount ? FractileNames[i] : "Mean";
        // Two blanks, a name filled to 6 and a number in 8 make 16 columns, the same as the S.D.
        // line below, whose label is 8 wide already.
        name.resize(6, ' ');
        const Real value = i < FractileCount ? picture.exactFractiles[i] : picture.aggregate.mean;
        lines += "  " + name + rightAligned(formatNumber(value, 7)) + "\n";
    }
    lines += "  S.D.  " + rightAligned(formatNumber(picture.aggregate.standardDeviation, 7)) + "\n";
    // Within the terminal's 80 columns, broken between words.
    for (const std::string& line : wordLines(differenceCaption(picture, true) + ".", 79)) {
        lines += localeTextOf(line, charset) + "\n";
    }
    lines +=
        charset.isUtf8()
            ? "The graphics screen could not be opened; --svg OUT.svg draws the curve.\n"
            : "A UTF-8 locale (or a kitty or sixel terminal) draws the curve; so does --svg.\n";
    return lines;
}

std::string showPlot(Console& console, const PlotData& data, const LocaleCharset& charset) {
    // Prepared here, as the editor prepares it before its first page; when that fails the
    // screen cannot be opened, and the notice stays for the key.
    prepareGraphics(console.graphics());
    // Set only inside the drawing callback, so it stays false when the callback is not run, and
    // that decides what is returned at the end.
    bool drawn = false;
    showPictureUntilKey(console, [&](GraphicsScreen& screen) {
        drawTotalCurve(screen, data.picture);
        drawn = true;
    });

    // The drivers are shown whether or not the picture could be drawn, and stay until a key is
    // pressed.
    drawDriversScreen(console, data.picture.assessmentName, data.drivers);
    console.readKeyPress();
    return drawn ? std::string() : plotWithoutPicture(data.picture, charset);
}

int writePlotSvgFile(const std::string& svgName, const PlotData& data, TextOutput& errors) {
    std::vector<OutputContents> outputs;
    // The whole SVG text is made before writeOutputs is called, so a failure while making it
    // leaves an existing file as it was.
    outputs.push_back({FileName{SystemPath(svgName)}, plotSvg(data.picture, data.drivers)});
    constexpr OutputLocations Locations{"writePlotSvg", "writePlotSvg"};
    // The data file's name goes along so that an SVG name that means the data file is refused. A
    // refusal comes back as a value and is put into words below.
    const std::optional<OutputRefusal> refused =
        writeOutputs(std::move(outputs), data.dataFileName, Locations);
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
