#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/locale_text.h"

namespace kavren {

// The program's exit codes, one set for every layer.
inline constexpr int ExitOrderly = 0;  // every orderly end, "No Components" included
inline constexpr int ExitRefused = 1;  // a file refused, or no terminal to run on
inline constexpr int ExitBreak = 255;  // Ctrl-C, the PC's Ctrl-Break
// A signal that ends the program ends it with 128 + the signal's number.
inline constexpr int exitAfterSignal(int signal) {
    return 128 + signal;
}
// The signal that ended the program with `exitCode`, or 0 for an end of another kind.
inline constexpr int signalOfExit(int exitCode) {
    return exitCode > 128 && exitCode < ExitBreak ? exitCode - 128 : 0;
}

// Thrown to end the program in an orderly way; only the program's top catches it.
struct ProgramEnd {
    ProgramEnd(int code = ExitOrderly, std::string noteBelow = {})
        : exitCode(code), note(std::move(noteBelow)) {}

    int exitCode = ExitOrderly;
    // A line or two for below the last screen once the terminal is given back, or "".
    std::string note;
};

// Thrown for a run-time error: the program reports "Runtime error N at LOC." and exits with N.
struct RuntimeError {
    int number = 0;
    std::string location;  // the operation that failed, e.g. "saveAssessment"
    std::string detail;    // optional: the system's description and the file's name
};

// Error numbers of the program's own (file operations report the system's errno).
inline constexpr int InvalidNumericFormat = 106;
inline constexpr int DivisionByZero = 200;
inline constexpr int HeapOverflow = 203;
inline constexpr int FloatingPointOverflow = 205;
inline constexpr int InvalidFloatingPointOperation = 207;

// The run-time error of a failed file operation: the system's error code, the operation,
// and as the detail the system's description of the code and the file's name.
// `path` is the file's name as the file system spells it.
RuntimeError fileOperationError(int code, std::string_view location, std::string_view path);

// The lines of the run-time error report: "Runtime error N at LOC." and, when there is one,
// the detail, in which every byte that is not part of a printing character of `charset` is
// shown as \xNN (a file's name or a data file's text may hold any byte). The one form of the
// report, wherever it is shown.
std::vector<std::string> runtimeErrorLines(const RuntimeError& error, const LocaleCharset& charset);

}  // namespace kavren
