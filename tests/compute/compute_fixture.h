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

inline std::string contentOf(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string expectedFile(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(KAVREN_TEST_DATA_DIR) / name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return contentOf(path);
}

// A data file's bytes: the tag, the four header lines and four lines per component.
inline std::string dataFile(const std::string& dependency,
                            const std::vector<std::array<std::string, 4>>& components) {
    std::string text = "KAVREN89.2\r\nProject\r\nAssessment\r\nUnits\r\n" + dependency + "\r\n";
    for (const auto& component : components) {
        for (const std::string& line : component) {
            text += line + "\r\n";
        }
    }
    return text;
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
