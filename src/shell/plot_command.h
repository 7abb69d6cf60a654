#pragma once

#include <string>

#include "base/locale_text.h"
#include "base/text_output.h"
#include "compute/computed_run.h"
#include "compute/spread_drivers.h"
#include "console/console.h"
#include "shell/total_curve_picture.h"

namespace kavren {

// The two pictures of a computed total: its S-curve and what drives its spread.
struct PlotData {
    TotalPicture picture;
    DriverSummary drivers;
    std::string dataFileName;  // the data file they are computed from, as the program names it
};

// The pictures of a run that has components: the curves of the run's own model and of the
// exact total under the degree of dependency it used, the exact fractiles, where the two
// differ most, and the drivers ranked and cut to the first 20.
PlotData plotDataOf(const ComputedRun& run);

// Shows the S-curve on the graphics screen (or the notice that it cannot be shown) until a
// key, then the drivers on the text screen until a key. Ctrl-Break and signals end it as
// everywhere (ProgramEnd). Returns what to write below the last screen: nothing when the
// curve was shown, otherwise plotWithoutPicture's lines in `charset`, the locale's.
std::string showPlot(Console& console, const PlotData& data, const LocaleCharset& charset);

// The lines that stand in for a curve that could not be drawn: the exact total's seven
// fractiles, the mean and the S.D. with the report's digits, the largest difference of the
// approximation, and what would draw the curve (a UTF-8 locale, a kitty or sixel terminal, or
// --svg); each line ended by a line feed, in `charset`.
std::string plotWithoutPicture(const TotalPicture& picture, const LocaleCharset& charset);

// Writes both pictures as one SVG file `svgName` (a name as the file system spells it,
// found ignoring case) as the outputs of a computation are written (see writeOutputs): a
// new file beside the file the name reaches, links followed, renamed into place once
// complete. A name that reaches the data file or a device, a FIFO or a socket is refused
// with one line on `errors` and ExitRefused, nothing written. A failure throws
// RuntimeError; a signal ends it (ProgramEnd) with nothing written.
int writePlotSvgFile(const std::string& svgName, const PlotData& data, TextOutput& errors);

}  // namespace kavren
