#include "shell/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

namespace kavren {

namespace {

// Codes for the long options that have no short form.
enum OptionCode : int {
    Compute = 256,
    Export,
    Import,
    Project,
    AssessmentName,
    Units,
    Dependency,
    Replace,
    KeepTotal,
    Plot,
    Svg,
};

// clang-format off
const option LongOptions[] = {
    {"help",       no_argument,       nullptr, 'h'},
    {"version",    no_argument,       nullptr, 'V'},
    {"compute",    no_argument,       nullptr, Compute},
    {"export",     required_argument, nullptr, Export},
    {"import",     no_argument,       nullptr, Import},
    {"project",    required_argument, nullptr, Project},
    {"assessment", required_argument, nullptr, AssessmentName},
    {"units",      required_argument, nullptr, Units},
    {"dependency", required_argument, nullptr, Dependency},
    {"replace",    no_argument,       nullptr, Replace},
    {"keep-total", no_argument,       nullptr, KeepTotal},
    {"plot",       no_argument,       nullptr, Plot},
    {"svg",        required_argument, nullptr, Svg},
    {nullptr,      0,                 nullptr, 0},
};
// clang-format on

CommandLine mistake(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Mistake;
    line.problem = std::move(problem);
    return line;
}

// The long options that `argument` ("--name" or "--name=value") names: the one it names in
// full, else every one it abbreviates, in alphabetical order.
std::vector<const option*> namedOptions(const std::string& argument) {
    const std::string name = argument.substr(2, argument.find('=') - 2);
    std::vector<const option*> found;
    for (const option* o = LongOptions; o->name != nullptr; ++o) {
        const std::string full = o->name;
        if (full == name) {
            return {o};
        }
        if (!name.empty() && full.compare(0, name.size(), name) == 0) {
            found.push_back(o);
        }
    }
    std::sort(found.begin(), found.end(), [](const option* a, const option* b) {
        return std::string_view(a->name) < std::string_view(b->name);
    });
    return found;
}

// The line that names what getopt_long refused. `refused` is the code it left in optopt:
// a letter that is no short option of the program, or else (0 or a long option's code) a
// long option, the last word read.
std::string refusal(int refused, const std::string& lastWord) {
    if (refused != 0 && refused != 'h' && refused != 'V' && refused < Compute) {
        return std::string("invalid option -- '") + static_cast<char>(refused) + "'";
    }
    const std::string& argument = lastWord;
    const std::vector<const option*> named = namedOptions(argument);
    if (named.empty()) {
        return "unrecognized option '" + argument + "'";
    }
    if (named.size() > 1) {
        std::string problem =
            "option '" + argument.substr(0, argument.find('=')) + "' is ambiguous; possibilities:";
        for (const option* o : named) {
            problem += std::string(" '--") + o->name + "'";
        }
        return problem;
    }
    if (named.front()->has_arg == no_argument) {
        return std::string("option '--") + named.front()->name + "' doesn't allow an argument";
    }
    return std::string("option '--") + named.front()->name + "' requires an argument";
}

// The actions an option line may ask for; at most one of them may be given.
struct Requests {
    bool compute = false;
    bool exportTo = false;
    bool import = false;
    bool plot = false;
    std::vector<std::string> importOnly;  // the --import options met, as named
};

CommandLine settle(CommandLine line, const Requests& asked) {
    const int actions =
        int{asked.compute} + int{asked.exportTo} + int{asked.import} + int{asked.plot};
    if (actions > 1) {
        return mistake("--compute, --export, --import and --plot cannot be combined");
    }
    if (!asked.plot && !line.svgFile.empty()) {
        return mistake("--svg is taken only with --plot");
    }
    if (!asked.import && !asked.importOnly.empty()) {
        return mistake(asked.importOnly.front() + " is taken only with --import");
    }
    const std::size_t count = line.files.size();
    if (asked.compute) {
        if (count == 0) {
            return mistake("--compute needs at least one data file");
        }
        line.action = CommandLine::Action::Compute;
    } else if (asked.exportTo) {
        if (count != 1) {
            return mistake("--export needs exactly one data file");
        }
        line.action = CommandLine::Action::Export;
    } else if (asked.plot) {
        if (count != 1) {
            return mistake("--plot needs exactly one data file");
        }
        line.action = CommandLine::Action::Plot;
    } else if (asked.import) {
        if (count != 2) {
            return mistake("--import needs a CSV file and a data file");
        }
        line.import.csvFile = line.files[0];
        line.import.dataFile = line.files[1];
        line.action = CommandLine::Action::Import;
    } else if (count > 1) {
        return mistake("only one data file can be opened: '" + line.files[1] +
                       "' is one too many (--compute takes several)");
    }
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // getopt_long reads a C argument vector and may reorder it: work on a copy.
    std::vector<std::string> words{"kavren"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CommandLine line;
    Requests asked;
    opterr = 0;  // the messages are this program's own
    optind = 0;  // start afresh, as for a new program
    for (;;) {
        // The default order: operands may stand between options and are moved behind them.
        const int code = getopt_long(argc, argv.data(), ":hV", LongOptions, nullptr);
        if (code == -1) {
            break;
        }
        switch (code) {
            case 'h':
                line.action = CommandLine::Action::Help;
                return line;
            case 'V':
                line.action = CommandLine::Action::Version;
                return line;
            case Compute:
                asked.compute = true;
                break;
            case Export: {
                const std::string format = optarg;
                if (format == "csv") {
                    line.format = ExportFormat::Csv;
                } else if (format == "json") {
                    line.format = ExportFormat::Json;
                } else {
                    return mistake("unknown export format '" + format + "' (csv or json)");
                }
                asked.exportTo = true;
                break;
            }
            case Import:
                asked.import = true;
                break;
            case Project:
                line.import.projectName = optarg;
                asked.importOnly.emplace_back("--project");
                break;
            case AssessmentName:
                line.import.assessmentName = optarg;
                asked.importOnly.emplace_back("--assessment");
                break;
            case Units:
                line.import.units = optarg;
                asked.importOnly.emplace_back("--units");
                break;
            case Dependency:
                line.import.dependency = optarg;
                asked.importOnly.emplace_back("--dependency");
                break;
            case Replace:
                line.import.replace = true;
                asked.importOnly.emplace_back("--replace");
                break;
            case KeepTotal:
                line.import.keepTotal = true;
                asked.importOnly.emplace_back("--keep-total");
                break;
            case Plot:
                asked.plot = true;
                break;
            case Svg:
                line.svgFile = optarg;
                if (line.svgFile.empty()) {
                    return mistake("--svg needs a file name");
                }
                break;
            default:
                // '?' or ':': the word refused is the last one read.
                return mistake(refusal(optopt, argv[optind - 1]));
        }
    }
    // What is left, and everything after "--", are operands.
    for (int i = optind; i < argc; ++i) {
        line.files.emplace_back(argv[i]);
    }
    return settle(std::move(line), asked);
}

std::string usageText() {
    return "Usage: kavren\n"
           "       kavren FILE\n"
           "       kavren --compute FILE...\n"
           "       kavren --export=csv|json FILE\n"
           "       kavren --import [OPTION]... CSVFILE DATAFILE\n"
           "       kavren --plot FILE [--svg OUT.svg]\n"
           "       kavren --help | --version\n";
}

std::string helpText() {
    return usageText() +
           "\n"
           "Without arguments KAVREN is the full-screen program: it asks for a data file,\n"
           "edits the assessment in it or computes it; with FILE it starts as if FILE had\n"
           "been typed. It needs a terminal of at least 80 columns and 25 rows.\n"
           "\n"
           "Options:\n"
           "  --compute FILE...    compute each data file in turn without a screen (as S)\n"
           "  --export=FORMAT FILE print every computed number, FORMAT csv or json\n"
           "  --import CSV DATA    make the data file DATA from the table of components CSV\n"
           "  --project=TEXT       with --import: the project name (else the table's)\n"
           "  --assessment=TEXT    with --import: the assessment name (else the table's)\n"
           "  --units=TEXT         with --import: the units (else the table's)\n"
           "  --dependency=D       with --import: degree of dependency (table's, or 0.0)\n"
           "  --replace            with --import: replace an existing data file\n"
           "  --keep-total         with --import: import the table's total rows as well\n"
           "  --plot FILE          show the total's S-curve, then what drives its spread\n"
           "  --svg=OUT.svg        with --plot: write both pictures to OUT.svg instead\n"
           "  -h, --help           show this text and end\n"
           "  -V, --version        show the version and the licence and end\n"
           "Long options may be shortened while the shortening is unique (--comp).\n"
           "\n"
           "Names are upper-cased and found ignoring case. For a data file NAME.DAT the\n"
           "computation writes, beside it, NAME.KVL (the output summary report) and NAME.AGG\n"
           "(the aggregation data file). When a signal ends the editor with unsaved changes,\n"
           "they are kept in NAME.DAT.SAV (or NAME.DAT.SAV1 ...), offered back the next time\n"
           "NAME.DAT is chosen.\n"
           "\n"
           "Exit status: 0 when every file was computed, 1 for a file refused, 2 for a\n"
           "command line not understood, otherwise the code of the first run that failed.\n"
           "\n"
           "The manual: man kavren\n";
}

std::string versionText(const std::string& version) {
    return "kavren " + version +
           "\n"
           "Copyright (c) 2026 The KAVREN developers\n"
           "License MIT: <https://opensource.org/license/mit>, the file LICENSE of the source.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string tryHelpText() {
    return "Try 'kavren --help' for more information.\n";
}

}  // namespace kavren
