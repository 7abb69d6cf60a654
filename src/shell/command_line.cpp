#include "shell/command_line.h"

namespace kavren {

namespace {

CommandLine mistake(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Mistake;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool compute = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (argument == "--compute") {
            compute = true;
        } else {
            return mistake("unknown option '" + argument + "'");
        }
    }
    if (compute && line.files.empty()) {
        return mistake("--compute needs at least one data file");
    }
    if (!compute && !line.files.empty()) {
        return mistake("a data file name is taken only after --compute: '" + line.files[0] + "'");
    }
    if (compute) {
        line.action = CommandLine::Action::Compute;
    }
    return line;
}

std::string usageText() {
    return "Usage: kavren\n"
           "       kavren --compute FILE...\n"
           "       kavren --help | --version\n";
}

std::string helpText() {
    return usageText() +
           "\n"
           "Without arguments KAVREN is the full-screen program: it asks for a data file,\n"
           "edits the assessment in it or computes it. It needs a terminal of at least\n"
           "80 columns and 25 rows.\n"
           "\n"
           "Options:\n"
           "  --compute FILE...  compute each data file in turn without a screen, as S in\n"
           "                     the main menu does, and say on standard error what was\n"
           "                     written; names are upper-cased and found ignoring case\n"
           "  --help             show this text and end\n"
           "  --version          show the version and end\n"
           "\n"
           "For a data file NAME.DAT the computation writes, beside it, NAME.KVL (the\n"
           "output summary report) and NAME.AGG (the aggregation data file). When a\n"
           "signal ends the editor with unsaved changes, they are kept in NAME.DAT.SAV\n"
           "(or NAME.DAT.SAV1 ...), offered back the next time NAME.DAT is chosen.\n"
           "\n"
           "Exit status: 0 when every file was computed, 1 for a file refused, 2 for a\n"
           "command line not understood, otherwise the code of the first run that failed.\n"
           "\n"
           "The manual: man kavren\n";
}

}  // namespace kavren
