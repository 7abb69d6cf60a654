#pragma once

namespace kavren {

// The terminal's window as the system gives it for standard output (TIOCGWINSZ): its size in
// cells and, where the terminal tells, in pixels. All 0 when it cannot be read. (The names
// keep clear of terminfo's macros "columns" and "lines".)
struct WindowSize {
    int cellColumns = 0;
    int cellRows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

WindowSize windowSize();

}  // namespace kavren
