// The whole computation run on any data file: it ends with exit code 0 and two well-formed
// outputs, or with a refusal or a run-time error and the previous outputs as they were;
// never "nan" or "inf" in an output.
#include <cstdint>
#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "compute/run_computation.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "fuzz/fuzz_support.h"
#include "shell/screen_display.h"

namespace {

using namespace kavren;
using fuzz::check;

const std::string OldReport = "the previous report\r\n";
const std::string OldAggregation = "the previous aggregation\r\n";

// The lines of `text`, each ended by CR LF; false when the text has another end.
bool crlfLines(const std::string& text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            return false;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return true;
}

void checkAggregationFile(const std::string& text) {
    if (text.empty()) {
        return;  // no component
    }
    std::vector<std::string> lines;
    check(crlfLines(text, lines), "the aggregation file's lines end with CR LF");
    check(lines.size() == 10, "the aggregation file has ten lines");
    check(lines[0] == "KAVRENAGG89.2", "the aggregation file's tag");
    check(lines[1].size() <= 60, "the assessment name line");
    check(lines[2].size() == 32, "mean and standard deviation in 32 characters");
    for (std::size_t i = 3; i < 10; ++i) {
        check(lines[i].size() == 16, "a fractile in 16 characters");
    }
}

// Whether the data file's texts hold a line feed of their own (one not after a CR, which
// is an ordinary character there); the report shows them as they are.
bool textsHoldLineFeeds(const std::string& input) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\n' && (i == 0 || input[i - 1] != '\r')) {
            return true;
        }
    }
    return false;
}

void checkReport(const std::string& text, const std::string& input) {
    check(!text.empty(), "a report");
    check(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0,
          "the report ends with a line end");
    if (textsHoldLineFeeds(input)) {
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            check(i > 0 && text[i - 1] == '\r', "every line feed follows a carriage return");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enterWorkDirectory();
    fuzz::removeAllFiles();
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile("DEMO.DAT", input);
    fuzz::writeFile("DEMO.KVL", OldReport);
    fuzz::writeFile("DEMO.AGG", OldAggregation);

    ScriptedDevice device;
    Console console(device);
    const FixedClock clock(ClockReading{2026, 12, 21, 9, 5, 7});
    int exitCode = -1;
    bool runtimeError = false;
    try {
        runComputation(console, clock, "DEMO.DAT");
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const RuntimeError& error) {
        runtimeError = true;
        exitCode = error.number;
        check(error.number == InvalidNumericFormat || error.number == FloatingPointOverflow ||
                  error.number == InvalidFloatingPointOperation || error.number == DivisionByZero,
              "a run-time error of the data: " + std::to_string(error.number) + " at " +
                  error.location);
    }
    check(fuzz::readFile("DEMO.DAT") == input, "the data file is untouched");
    const std::string report = fuzz::readFile("DEMO.KVL");
    const std::string aggregation = fuzz::readFile("DEMO.AGG");
    check(fuzz::filesHere().size() == 3, "no file besides the data file and the two outputs");
    if (runtimeError || exitCode == ExitRefused) {
        check(report == OldReport && aggregation == OldAggregation,
              "the previous outputs stay after a refusal or an error");
        return 0;
    }
    check(exitCode == ExitOrderly, "an orderly end: " + std::to_string(exitCode));
    checkReport(report, input);
    checkAggregationFile(aggregation);
    // The numbers: the aggregation file's lines 3 to 10, and the report unless the data
    // file's own texts (names, units) bring the letters in.
    std::string numbers =
        aggregation.size() > 0 ? aggregation.substr(aggregation.find("\r\n", 15)) : std::string();
    if (!fuzz::containsIgnoringCase(input, "nan") && !fuzz::containsIgnoringCase(input, "inf")) {
        numbers += report;
    }
    check(
        !fuzz::containsIgnoringCase(numbers, "nan") && !fuzz::containsIgnoringCase(numbers, "inf"),
        "no nan or inf in an output");
    return 0;
}
