#pragma once

#include <string>

namespace kavren {

// Thrown to end the program in an orderly way; only main catches it.
struct ProgramEnd {
    int exitCode = 0;
};

// Thrown for a run-time error: main reports "Runtime error N at LOC." and exits with N.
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

}  // namespace kavren
