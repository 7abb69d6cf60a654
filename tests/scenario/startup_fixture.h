#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace kavren::test {

struct ActionCall {
    std::string action;  // "edit" or "compute"
    std::string name;
    Screen screen;  // as the action found it
    std::set<std::string> files;
};

inline constexpr int EditorExit = 42;
inline constexpr int ComputationExit = 43;

// The program up to the hand-over to the editor or the computation, which are stand-ins
// that record the call and end the program with their own exit codes.
class StartupScenario : public ProgramRun {
  protected:
    std::optional<int> run() {
        return ProgramRun::run(MenuActions{
            [this](Console& c, const std::string& name) {
                calls.push_back({"edit", name, c.screen(), filesIn(".")});
                throw ProgramEnd{EditorExit};
            },
            [this](Console& c, const std::string& name) {
                calls.push_back({"compute", name, c.screen(), filesIn(".")});
                throw ProgramEnd{ComputationExit};
            },
            [this](Console& c, const std::string& name, const std::string& recovery) -> int {
                calls.push_back({"recover " + recovery, name, c.screen(), filesIn(".")});
                throw ProgramEnd{EditorExit};
            }});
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

    std::vector<ActionCall> calls;
};

}  // namespace kavren::test
