#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavren {

// Exit code after a command line the program does not understand.
inline constexpr int ExitUsage = 2;

// The forms --export writes.
enum class ExportFormat { Csv, Json };

// The forms --total writes.
enum class TotalFormat { Text, Csv, Json };

// What --total is asked for.
struct TotalRequest {
    std::vector<double> percents;  // of not exceeding, each in (0, 100); none: the default
    std::vector<double> values;    // budgets in the file's units
    TotalFormat format = TotalFormat::Text;
};

// The header texts and the target of --import. A header text not given is taken from the
// table's own column of it (an export's), else it is empty ("0.0" for the dependency).
struct ImportRequest {
    std::string tableFile;
    std::string dataFile;
    std::optional<std::string> projectName;
    std::optional<std::string> assessmentName;
    std::optional<std::string> units;
    std::optional<std::string> dependency;
    bool replace = false;    // an existing data file may be replaced
    bool keepTotal = false;  // the table's total rows are imported as components
};

// What the command line asks for. Without arguments it is the interactive program; with one
// data file name, the interactive program as if the name had been typed at the title screen.
struct CommandLine {
    enum class Action { Interactive, Help, Version, Compute, Export, Import, Plot, Total, Mistake };
    Action action = Action::Interactive;
    std::vector<std::string> files;  // Interactive: none or one; Compute: one or more; Export: one
    ExportFormat format = ExportFormat::Csv;  // for Export
    ImportRequest import;                     // for Import
    std::string svgFile;                      // for Plot: "" on the terminal
    TotalRequest total;                       // for Total
    std::string problem;                      // for Mistake: one line naming it
    bool hint = true;  // for Mistake: whether the line "Try 'kavren --help'..." follows it
};

// Reads the arguments after the program's name with getopt_long: long options may be
// abbreviated while the abbreviation is unique (an ambiguous one is named with its
// possibilities, as GNU programs name it), "-h" and "-V" stand for "--help" and
// "--version", "--" ends the options (so that a name may begin with "-"), and operands may
// stand anywhere. "--help" and "--version" act as soon as they are met.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The synopsis, each line ended by a line feed.
std::string usageText();
// The text of --help: the synopsis, one line for each option, the files written, the manual.
std::string helpText();
// The text of --version: "kavren VERSION", then the copyright and licence lines.
std::string versionText(const std::string& version);
// What follows the line naming a mistake on standard error.
std::string tryHelpText();

}  // namespace kavren
