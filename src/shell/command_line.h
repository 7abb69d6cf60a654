#pragma once

#include <string>
#include <vector>

namespace kavren {

// Exit code after a command line the program does not understand.
inline constexpr int ExitUsage = 2;

// What the command line asks for. Without arguments it is the interactive program.
struct CommandLine {
    enum class Action { Interactive, Help, Version, Compute, Mistake };
    Action action = Action::Interactive;
    std::vector<std::string> files;  // for Compute, as given
    std::string problem;             // for Mistake: one line naming it
};

// Reads the arguments after the program's name. "--help" and "--version" act as soon as
// they are met; "--compute" takes every other argument as a data file name, and "--"
// ends the options, so that a name may begin with "-".
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The synopsis, each line ended by a line feed.
std::string usageText();
// The text of --help: the synopsis, the options, the files written, the manual.
std::string helpText();

}  // namespace kavren
