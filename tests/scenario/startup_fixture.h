#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_device.h"
#include "shell/program_end.h"
#include "shell/startup.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace kavren::test {

inline constexpr std::uint8_t Normal = 0x0F;    // bright white on black
inline constexpr std::uint8_t Emphasis = 0x70;  // black on light grey

inline std::set<std::string> filesIn(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A scripted device that also notes which files exist whenever a key is read, and
// the screen shown for each key of the script.
class WatchingDevice : public ScriptedDevice {
  public:
    KeyPress readKey() override {
        filesAtLastRead = filesIn(".");
        screensAtRead.push_back(lastShown());
        if (beforeRead) {
            beforeRead();
        }
        return ScriptedDevice::readKey();
    }

    std::set<std::string> filesAtLastRead;
    std::vector<Screen> screensAtRead;  // index: the position of the key in the script
    std::function<void()> beforeRead;
};

struct ActionCall {
    std::string action;  // "edit" or "compute"
    std::string name;
    Screen screen;  // as the action found it
    std::set<std::string> files;
    friend bool operator==(const ActionCall& a, const ActionCall& b) {
        return a.action == b.action && a.name == b.name;
    }
};

inline constexpr int EditorExit = 42;
inline constexpr int ComputationExit = 43;

// The start-up run in a temporary directory with recording actions. run() gives the
// exit code, or nothing when the script ran out (the program was waiting for more keys).
class StartupScenario : public InTemporaryDirectory {
  protected:
    std::optional<int> run() {
        MenuActions actions{[this](Console& c, const std::string& name) {
                                calls.push_back({"edit", name, c.screen(), filesIn(".")});
                                throw ProgramEnd{EditorExit};
                            },
                            [this](Console& c, const std::string& name) {
                                calls.push_back({"compute", name, c.screen(), filesIn(".")});
                                throw ProgramEnd{ComputationExit};
                            }};
        try {
            runTitleAndMenu(console, actions);
        } catch (const ProgramEnd& end) {
            return end.exitCode;
        } catch (const ScriptExhausted&) {
        }
        return std::nullopt;
    }

    static void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string contentOf(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const Screen& screen() const { return console.screen(); }
    std::string text(int column, int row, int length) const {
        return textAt(console.screen(), column, row, length);
    }
    std::string row(int r) const { return rowText(console.screen(), r); }
    std::uint8_t attribute(int column, int row) const {
        return attributeAt(console.screen(), column, row);
    }

    // Whether the console shows a fresh title screen waiting for a name.
    bool showsEmptyTitleScreen() const {
        const Screen& s = console.screen();
        return textAt(s, 32, 7, 16) == "K  A  V  R  E  N" &&
               textAt(s, 18, 23, 42) == "Name of data file (either new or old file)" &&
               textAt(s, 19, 24, 40) == std::string(40, ' ') &&
               allAttributes(s, 19, 24, 58, 24, Emphasis) &&
               textAt(s, 16, 9, 48) == std::string(48, '\xcd') &&
               rowText(s, 12) == std::string(80, ' ') && s.cursorColumn == 20 && s.cursorRow == 24;
    }

    WatchingDevice device;
    Console console{device};
    std::vector<ActionCall> calls;
};

inline const std::string ValidFile = "KAVREN89.2\r\nProject\r\nAssessment\r\nUSD\r\n0.5\r\n";

}  // namespace kavren::test
