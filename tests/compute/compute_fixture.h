#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/program_end.h"
#include "compute/run_computation.h"
#include "compute_files.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/screen_display.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace kavren::test {

inline constexpr std::uint8_t Normal = 0x0F;    // bright white on black
inline constexpr std::uint8_t Emphasis = 0x70;  // black on light grey
// The progress marks of `count` components.
inline std::string marks(int count) {
    return std::string(static_cast<std::size_t>(count), '\xfe');
}

// How a run ended: an exit code, or a run-time error.
struct RunEnd {
    int exitCode = -1;
    bool runtimeError = false;
    std::string location;
};

// The computation run in a temporary directory on the scripted device, with the
// clock fixed at 21 December 2026, 9:05:07.
class ComputationRun : public InTemporaryDirectory {
  protected:
    RunEnd run(const std::string& dataFileName) {
        try {
            runComputation(console, clock, dataFileName);
        } catch (const ProgramEnd& end) {
            return RunEnd{end.exitCode, false, {}};
        } catch (const RuntimeError& error) {
            return RunEnd{error.number, true, error.location};
        }
        ADD_FAILURE() << "runComputation returned";
        return {};
    }

    const Screen& screen() const { return console.screen(); }
    std::string row(int r) const { return rowText(console.screen(), r); }

    ScriptedDevice device;
    Console console{device};
    FixedClock clock{ClockReading{2026, 12, 21, 9, 5, 7}};
};

inline std::string padded(const std::string& text) {
    return text + std::string(80 - std::min<std::size_t>(80, text.size()), ' ');
}

}  // namespace kavren::test
