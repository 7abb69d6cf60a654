/*
 * Turns the program's arguments into one CommandLine value and supplies the fixed texts for usage,
 * help and version. parseCommandLine lets getopt_long walk a copy of the arguments, stores option
 * values in the CommandLine and notes in ActionOptions which actions were asked for and which
 * options need a certain action. Only after the last word does withAction check the combination
 * and the number of files, so options and operands may come in any order. Errors travel as
 * ordinary return values with the action Mistake; nothing is printed here. The parser uses
 * getopt's global variables, so two calls must not overlap.
 */
#include "shell/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/blank_trim.h"
#include "number/parse_real.h"

namespace kavren {

namespace {

// Codes for the long options that have no short form.
enum OptionCode : int {
    // Starts above every character code, so these values cannot collide with 'h', 'V', '?' or ':'
    // among getopt_long's results. refusal also uses Compute as the lower bound of the long codes,
    // so it has to stay the smallest of them.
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
    Total,
    At,
    Within,
    Format,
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
    {"total",      no_argument,       nullptr, Total},
    {"at",         required_argument, nullptr, At},
    {"within",     required_argument, nullptr, Within},
    {"format",     required_argument, nullptr, Format},
    {nullptr,      0,                 nullptr, 0},
};
// clang-format on

CommandLine mistake(std::string problem) {
    // Builds a fresh CommandLine, so file names and option values read before the mistake are
    // dropped and `hint` keeps its default, true.
    CommandLine line;
    line.action = CommandLine::Action::Mistake;
    line.problem = std::move(problem);
    return line;
}

// A value of an option that is no value of it: said in one line, with no hint to follow.
CommandLine refusedValue(std::string problem) {
    CommandLine line = mistake(std::move(problem));
    line.hint = false;
    return line;
}

// The numbers of a list like "80,90" (blanks around each allowed) appended to `into`, or
// what is wrong with the list. Percentages must lie above 0 and below 100.
std::optional<std::string> readNumberList(const std::string& option, const std::string& list,
                                          bool percents, std::vector<double>& into) {
    // Catches a list that is blank as a whole, such as the one from "--at=", before the loop would
    // report it as a single bad item.
    if (trimBlanks(list).empty()) {
        return option + ": an empty list";
    }
    std::size_t start = 0;
    for (;;) {
        // For "80,90" the first pass finds the comma at 2 and takes "80", then start becomes 3.
        // The second finds no comma, so comma is npos; comma - start is then a huge count, which
        // substr cuts to the rest, "90".
        const std::size_t comma = list.find(',', start);
        const std::string item(trimBlanks(std::string_view(list).substr(start, comma - start)));
        const ParsedReal parsed = parseReal(item);
        std::string problem = option + ": ";
        if (!parsed.ok) {
            return problem.append("'").append(item).append("' is no number");
        }
        const double value = parsed.value.toDouble();
        // Written as a negated "inside the range", so a value that compares false with everything
        // is refused too. Both ends are excluded: 0 and 100 are refused, 99.5 passes.
        if (percents && !(value > 0 && value < 100)) {
            return problem.append(item).append(
                " is not above 0 and below 100 (per cent of not exceeding)");
        }
        // Appending makes repeated options add up: "--at=80 --at=90" asks for the same as
        // "--at=80,90". Items before a bad one stay in `into`, which does no harm as
        // readTotalOption's caller then gives up the whole line.
        into.push_back(value);
        if (comma == std::string::npos) {
            return std::nullopt;
        }
        // After a trailing comma, start equals the length of the list. substr accepts that
        // position and yields an empty item, which goes through parseReal like the others.
        start = comma + 1;
    }
}

// The long options that `argument` ("--name" or "--name=value") names: the one it names in
// full, else every one it abbreviates, in alphabetical order.
std::vector<const option*> namedOptions(const std::string& argument) {
    // Takes what lies between "--" and "=": for "--comp=3" the '=' is at 6, so 4 characters,
    // "comp". Without '=' the count is huge and the rest of the word is taken. The argument must
    // have at least two characters, or substr throws.
    const std::string name = argument.substr(2, argument.find('=') - 2);
    std::vector<const option*> found;
    for (const option* o = LongOptions; o->name != nullptr; ++o) {
        const std::string full = o->name;
        // A full match returns at once and discards abbreviations gathered so far, so an exact
        // name can never be reported as ambiguous.
        if (full == name) {
            return {o};
        }
        // An empty name, as in "--=x", would be a prefix of every option; the test makes it match
        // none, so it is reported as unrecognized.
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
    // 'h' and 'V' are left out because they are also the codes of --help and --version: "--help=3"
    // leaves 'h' in optopt and must be described as a long option. As short options they take no
    // argument and are not refused. "-x" leaves 'x', which is below Compute, and is named as a
    // letter.
    if (refused != 0 && refused != 'h' && refused != 'V' && refused < Compute) {
        return std::string("invalid option -- '") + static_cast<char>(refused) + "'";
    }
    const std::string& argument = lastWord;
    const std::vector<const option*> named = namedOptions(argument);
    if (named.empty()) {
        return "unrecognized option '" + argument + "'";
    }
    // For "--p" the result is: option '--p' is ambiguous; possibilities: '--plot' '--project'. Any
    // "=value" is cut from the word first.
    if (named.size() > 1) {
        std::string problem =
            "option '" + argument.substr(0, argument.find('=')) + "' is ambiguous; possibilities:";
        for (const option* o : named) {
            problem += std::string(" '--") + o->name + "'";
        }
        return problem;
    }
    // With exactly one option found, the name itself was fine, so the refusal concerns its
    // argument. An option that takes none must have been given one, and the other kind must lack
    // its own. The message shows the full name even if the user shortened it.
    if (named.front()->has_arg == no_argument) {
        return std::string("option '--") + named.front()->name + "' doesn't allow an argument";
    }
    return std::string("option '--") + named.front()->name + "' requires an argument";
}

// The actions the options of a command line ask for (at most one may be), and the options
// met that belong to one action only.
struct ActionOptions {
    // Flags rather than counters: giving the same action twice still counts as one action in
    // withAction.
    bool compute = false;
    bool exportTo = false;
    bool import = false;
    bool plot = false;
    bool total = false;
    std::vector<std::string> importOnly;  // the --import options met, as named
    std::vector<std::string> totalOnly;   // the --total options met, as named
};

// The line with the action its options ask for, once they are found to go together and
// with the files the action takes; else the mistake.
CommandLine withAction(CommandLine line, const ActionOptions& given) {
    // Each flag adds 1, so "--compute --plot" gives 2 and is refused. This check comes first, and
    // the chain of actions further down can rely on at most one flag being set.
    const int actions = int{given.compute} + int{given.exportTo} + int{given.import} +
                        int{given.plot} + int{given.total};
    if (actions > 1) {
        return mistake("--compute, --export, --import, --plot and --total cannot be combined");
    }
    // svgFile has no flag of its own; a non-empty name is the sign that --svg was given.
    // parseCommandLine keeps this true by refusing an empty name.
    if (!given.plot && !line.svgFile.empty()) {
        return mistake("--svg is taken only with --plot");
    }
    // Names the first such option met: "--units=m --replace" without --import complains about
    // --units.
    if (!given.import && !given.importOnly.empty()) {
        return mistake(given.importOnly.front() + " is taken only with --import");
    }
    if (!given.total && !given.totalOnly.empty()) {
        return mistake(given.totalOnly.front() + " is taken only with --total");
    }
    const std::size_t count = line.files.size();
    if (given.compute) {
        if (count == 0) {
            return mistake("--compute needs at least one data file");
        }
        line.action = CommandLine::Action::Compute;
    } else if (given.exportTo) {
        if (count != 1) {
            return mistake("--export needs exactly one data file");
        }
        line.action = CommandLine::Action::Export;
    } else if (given.plot) {
        if (count != 1) {
            return mistake("--plot needs exactly one data file");
        }
        line.action = CommandLine::Action::Plot;
    } else if (given.total) {
        if (count != 1) {
            return mistake("--total needs exactly one data file");
        }
        line.action = CommandLine::Action::Total;
    } else if (given.import) {
        if (count != 2) {
            return mistake("--import needs a table (CSV or JSON) and a data file");
        }
        // The order of the operands decides their roles: the table first, the data file second.
        // Both also remain in line.files.
        line.import.tableFile = line.files[0];
        line.import.dataFile = line.files[1];
        // With no action flag set and at most one file, the chain falls through and the action
        // stays Interactive, the default of CommandLine.
        line.action = CommandLine::Action::Import;
    } else if (count > 1) {
        return mistake("only one data file can be opened: '" + line.files[1] +
                       "' is one too many (--compute takes several)");
    }
    return line;
}

// --total and the options it takes: the mistake, if the option's value is none.
std::optional<CommandLine> readTotalOption(int code, const char* value, CommandLine& line,
                                           ActionOptions& given) {
    // Has to be handled before `value` is touched: --total takes no argument, so getopt_long
    // leaves optarg null, and making a string from it would be undefined. The other codes come
    // from options with a required argument.
    if (code == Total) {
        given.total = true;
        return std::nullopt;
    }
    if (code == At || code == Within) {
        const char* name = code == At ? "--at" : "--within";
        // One reader serves both options: only --at has its numbers checked as percentages, and
        // each option fills its own list in line.total.
        if (auto problem = readNumberList(name, value, code == At,
                                          code == At ? line.total.percents : line.total.values)) {
            return refusedValue(std::move(*problem));
        }
        given.totalOnly.emplace_back(name);
        return std::nullopt;
    }
    // Only --format is left at this point. A repeated --format replaces the earlier one, unlike
    // the lists of --at and --within, which grow.
    const std::string format = value;
    if (format == "text") {
        line.total.format = TotalFormat::Text;
    } else if (format == "csv") {
        line.total.format = TotalFormat::Csv;
    } else if (format == "json") {
        line.total.format = TotalFormat::Json;
    } else {
        return mistake("unknown format '" + format + "' (text, csv or json)");
    }
    given.totalOnly.emplace_back("--format");
    return std::nullopt;
}

}  // namespace

// Returns at the first mistake, and at the first --help or --version, without looking at later
// words. The combination checks of withAction are then skipped, so "--compute --plot --help" still
// shows the help.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // getopt_long reads a C argument vector and may reorder it: work on a copy.
    std::vector<std::string> words{"kavren"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers refer to the strings' own buffers, so `words` must not be changed or resized
    // until the parsing is over. Only the pointers in argv are reordered.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The C convention for argument vectors: argv[argc] is null. It is not counted in argc, which
    // comes from `words`.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CommandLine line;
    ActionOptions given;
    opterr = 0;  // the messages are this program's own
    // In the GNU library 0, unlike 1, also resets getopt's internal scanning state. An earlier
    // call may have returned in the middle of a word, as "-hV" does at 'h'.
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
                given.compute = true;
                break;
            case Export: {
                // optarg is not null here, since the table marks --export as requiring an
                // argument. With several --export options the last format wins.
                const std::string format = optarg;
                if (format == "csv") {
                    line.format = ExportFormat::Csv;
                } else if (format == "json") {
                    line.format = ExportFormat::Json;
                } else {
                    return mistake("unknown export format '" + format + "' (csv or json)");
                }
                given.exportTo = true;
                break;
            }
            case Import:
                given.import = true;
                break;
            case Project:
                // The optional is set even by "--project=", so a text given as empty stays
                // distinct from one not given, which is looked up in the table. The three options
                // that follow work the same way.
                line.import.projectName = optarg;
                given.importOnly.emplace_back("--project");
                break;
            case AssessmentName:
                line.import.assessmentName = optarg;
                given.importOnly.emplace_back("--assessment");
                break;
            case Units:
                line.import.units = optarg;
                given.importOnly.emplace_back("--units");
                break;
            case Dependency:
                line.import.dependency = optarg;
                given.importOnly.emplace_back("--dependency");
                break;
            case Replace:
                line.import.replace = true;
                given.importOnly.emplace_back("--replace");
                break;
            case KeepTotal:
                line.import.keepTotal = true;
                given.importOnly.emplace_back("--keep-total");
                break;
            case Plot:
                given.plot = true;
                break;
            case Svg:
                line.svgFile = optarg;
                if (line.svgFile.empty()) {
                    return mistake("--svg needs a file name");
                }
                break;
            case Total:
            case At:
            case Within:
            case Format:
                if (auto refused = readTotalOption(code, optarg, line, given)) {
                    return std::move(*refused);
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
    return withAction(std::move(line), given);
}

std::string usageText() {
    return "Usage: kavren\n"
           "       kavren FILE\n"
           "       kavren --compute FILE...\n"
           "       kavren --export=csv|json FILE\n"
           "       kavren --import [OPTION]... TABLE DATAFILE\n"
           "       kavren --plot FILE [--svg OUT.svg]\n"
           "       kavren --total FILE [--at=P,...] [--within=X,...] [--format=FORMAT]\n"
           "       kavren --help | --version\n";
}

// The synopsis comes from usageText, so it is kept in one place. The option lines are written by
// hand: a change to LongOptions, to the accepted formats or to the limits of --at has to be
// repeated here.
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
           "  --import TABLE DATA  make the data file DATA from the components in TABLE,\n"
           "                       a CSV table or a JSON file as --export=json prints it\n"
           "  --project=TEXT       with --import: the project name (else the table's)\n"
           "  --assessment=TEXT    with --import: the assessment name (else the table's)\n"
           "  --units=TEXT         with --import: the units (else the table's)\n"
           "  --dependency=D       with --import: degree of dependency (table's, or 0.0)\n"
           "  --replace            with --import: replace an existing data file\n"
           "  --keep-total         with --import: import the table's total rows as well\n"
           "  --plot FILE          show the total's S-curve, then what drives its spread\n"
           "  --svg=OUT.svg        with --plot: write both pictures to OUT.svg instead\n"
           "  --total FILE         the total's exact distribution beside the approximation\n"
           "  --at=P[,P...]        with --total: the values not exceeded with P per cent\n"
           "                       (0 < P < 100; 1,5,10,20,25,50,75,80,90,95,99 by default)\n"
           "  --within=X[,X...]    with --total: the chance of not exceeding each value X\n"
           "  --format=FORMAT      with --total: text (the default), csv or json\n"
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

// The parser never adds this line itself; it only sets `hint`, true for a Mistake unless the value
// was turned down by refusedValue.
std::string tryHelpText() {
    return "Try 'kavren --help' for more information.\n";
}

}  // namespace kavren
