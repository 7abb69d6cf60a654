#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/run_program.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace kavren::test {

inline constexpr std::uint8_t Normal = 0x0F;    // bright white on black
inline constexpr std::uint8_t Emphasis = 0x70;  // black on light grey

// A scripted device that also notes which files exist whenever a key is read, and the
// screen shown for each key of the script; `onShow` sees every screen as it is shown.
class WatchingDevice : public ScriptedDevice {
  public:
    KeyPress readKey() override;
    void show(const Screen& screen) override;

    std::set<std::string> filesAtLastRead;
    std::vector<Screen> screensAtRead;  // index: the position of the key in the script
    std::function<void()> beforeRead;
    std::function<void(const Screen&)> onShow;
};

// The whole program run in-process: keys in; the screen, the beeps, the files and the exit
// code out. Each test runs in a fresh working directory, with the clock at 21 December
// 2026, 9:05:07.
class ProgramRun : public InTemporaryDirectory {
  protected:
    // Runs the program until it ends, giving its exit code, or until the key script runs
    // out, giving nothing (the program was waiting for another key).
    std::optional<int> run();
    // The same with other actions behind the main menu.
    std::optional<int> run(const MenuActions& actions);

    static void writeFile(const std::string& name, const std::string& bytes) {
        writeBytes(name, bytes);
    }
    static std::string contentOf(const std::string& name);

    const Screen& screen() const { return console.screen(); }
    std::string text(int column, int row, int length) const {
        return textAt(console.screen(), column, row, length);
    }
    std::string row(int r) const { return rowText(console.screen(), r); }
    std::uint8_t attribute(int column, int row) const {
        return attributeAt(console.screen(), column, row);
    }
    // Rows of the screen as text and as colours (see screenText and attributePicture).
    std::string shown(int top = 1, int bottom = Screen::Rows) const {
        return screenText(console.screen(), top, bottom);
    }
    std::string colours(int top = 1, int bottom = Screen::Rows) const {
        return attributePicture(console.screen(), top, bottom);
    }

    WatchingDevice device;
    Console console{device};
    FixedClock clock{ClockReading{2026, 12, 21, 9, 5, 7}};
    // How the last run that ended came out: its exit code and run-time error report.
    ProgramOutcome outcome;
};

// A valid data file without components.
inline const std::string ValidFile = "KAVREN89.2\r\nProject\r\nAssessment\r\nUSD\r\n0.5\r\n";

}  // namespace kavren::test
