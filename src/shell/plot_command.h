#pragma once

#include <ostream>
#include <string>

#include "base/clock.h"
#include "base/locale_text.h"
#include "compute/run_computation.h"
#include "compute/spread_drivers.h"
#include "console/console.h"
#include "shell/total_curve_picture.h"

namespace kavren {

// The two pictures of a computed total: its S-curve and what drives its spread.
struct PlotData {
    TotalPicture picture;
    DriverSummary drivers;
};

// The pictures of a run that has components: the curve from the run's own model under the
// degree of dependency it used, the drivers ranked and cut to the first 20.
PlotData plotDataOf(const ComputedRun& run);

// The computation of the data file named `given` in memory, with the names and checks of
// --compute: a refusal, a run-time error, a signal or "No Components" is said on `errors`
// exactly as --compute says it. Returns ExitOrderly with `data` filled when there is
// something to show, ExitOrderly with `shown` false after "No Components", else the exit code.
int computePlot(const std::string& given, const Clock& clock, std::ostream& errors, PlotData& data,
                bool& shown);

// Shows the S-curve on the graphics screen (or the notice that it cannot be shown) until a
// key, then the drivers on the text screen until a key. Ctrl-Break and signals end it as
// everywhere (ProgramEnd). Returns what to write below the last screen: nothing when the
// curve was shown, otherwise plotWithoutPicture's lines in `charset`, the locale's.
std::string showPlot(Console& console, const PlotData& data, const LocaleCharset& charset);

// The lines that stand in for a curve that could not be drawn: the seven fractiles, the
// mean and the S.D. with the report's digits, and what would draw the curve (a UTF-8
// locale, a kitty or sixel terminal, or --svg); each line ended by a line feed, in
// `charset`.
std::string plotWithoutPicture(const TotalPicture& picture, const LocaleCharset& charset);

// Writes both pictures as one SVG file `svgName` (a new file beside it, renamed into place
// once complete). A failure throws RuntimeError.
void writePlotSvgFile(const std::string& svgName, const PlotData& data);

}  // namespace kavren
