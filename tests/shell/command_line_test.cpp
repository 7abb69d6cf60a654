/*
 * Feeds argument lists, without the program's name, to parseCommandLine and compares what it
 * returns: the action, the operands and the settings for import, export, plot and total. A refused
 * list gives Action::Mistake with the reason in problem, and that text is compared whole. The
 * tests make none of the files they name, so the answers must not depend on what is on disk. The
 * last tests read the help and version texts.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace kavren {
namespace {

using Action = CommandLine::Action;

// The rows follow getopt_long: a long option may be cut short while it stays unique, operands may
// stand before options, and after -- everything is an operand, so --help there is a file name. A
// new option beginning with c, v or he would make --c, --v or --he ambiguous and break those rows.
// --compute --version gives Version although --compute has no file, so a missing operand must not
// be reported before the options are read.
TEST(CommandLine, ReadsTheActionsAndTheirOperands) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::vector<std::string> files;
    };
    // clang-format off
    const Case cases[] = {
        {{}, Action::Interactive, {}},
        {{"road.dat"}, Action::Interactive, {"road.dat"}},
        {{"--", "-road.dat"}, Action::Interactive, {"-road.dat"}},
        {{"-"}, Action::Interactive, {"-"}},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"--he"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"-V"}, Action::Version, {}},
        {{"--v"}, Action::Version, {}},
        {{"--help", "--frobnicate"}, Action::Help, {}},        // acts as soon as met
        {{"--compute", "--version"}, Action::Version, {}},
        {{"--compute", "a.dat", "b.dat"}, Action::Compute, {"a.dat", "b.dat"}},
        {{"a.dat", "--compute", "b.dat"}, Action::Compute, {"a.dat", "b.dat"}},
        {{"--comp", "a.dat"}, Action::Compute, {"a.dat"}},
        {{"--c", "a.dat"}, Action::Compute, {"a.dat"}},
        {{"--compute", "--", "-a.dat", "--help"}, Action::Compute, {"-a.dat", "--help"}},
        {{"--export=csv", "a.dat"}, Action::Export, {"a.dat"}},
        {{"--export", "json", "a.dat"}, Action::Export, {"a.dat"}},
        {{"--exp=json", "a.dat"}, Action::Export, {"a.dat"}},
        {{"--import", "in.csv", "out.dat"}, Action::Import, {"in.csv", "out.dat"}},
        {{"--plot", "a.dat"}, Action::Plot, {"a.dat"}},
        {{"a.dat", "--plot", "--svg", "o.svg"}, Action::Plot, {"a.dat"}},
        {{"--pl", "a.dat", "--sv=o.svg"}, Action::Plot, {"a.dat"}},
        {{"--total", "a.dat"}, Action::Total, {"a.dat"}},
        {{"a.dat", "--tot", "--at=5", "--within", "1e6", "--form=json"}, Action::Total, {"a.dat"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) {
            shown += " " + a;
        }
        SCOPED_TRACE(shown);
        const CommandLine line = parseCommandLine(c.arguments);
        // An unexpected Mistake has its reason in problem, so a failing row prints why the
        // arguments were refused.
        EXPECT_EQ(line.action, c.action) << line.problem;
        EXPECT_EQ(line.files, c.files);
    }
}

// In -xh the x is refused before h can ask for help, and -compute is read as a cluster of letters
// whose first, c, is unknown. --p fits both --plot and --project, while --pl and --proj are long
// enough to tell them apart; another option beginning with p would change the possibilities
// listed. Format names are matched in lower case only. An option that belongs to one action is
// refused without it, whether another action is given or, as in --at=5 a.dat, none.
TEST(CommandLine, NamesEachMistakeInOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // clang-format off
    const Case cases[] = {
        {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
        {{"--frobnicate=1"}, "unrecognized option '--frobnicate=1'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--compute", "-xh"}, "invalid option -- 'x'"},
        {{"-compute"}, "invalid option -- 'c'"},
        {{"--compute=BASIN.DAT"}, "option '--compute' doesn't allow an argument"},
        {{"--help=yes"}, "option '--help' doesn't allow an argument"},
        {{"a.dat", "--export"}, "option '--export' requires an argument"},
        {{"--export=xml", "a.dat"}, "unknown export format 'xml' (csv or json)"},
        {{"--export=CSV", "a.dat"}, "unknown export format 'CSV' (csv or json)"},
        {{"--compute"}, "--compute needs at least one data file"},
        {{"--export=csv"}, "--export needs exactly one data file"},
        {{"--export=csv", "a.dat", "b.dat"}, "--export needs exactly one data file"},
        {{"--import", "in.csv"}, "--import needs a table (CSV or JSON) and a data file"},
        {{"--import", "a", "b", "c"}, "--import needs a table (CSV or JSON) and a data file"},
        {{"--compute", "--export=csv", "a.dat"}, "--compute, --export, --import, --plot and --total cannot be combined"},
        {{"--plot", "--compute", "a.dat"}, "--compute, --export, --import, --plot and --total cannot be combined"},
        {{"--total", "--export=json", "a.dat"}, "--compute, --export, --import, --plot and --total cannot be combined"},
        {{"--total"}, "--total needs exactly one data file"},
        {{"--total", "a.dat", "b.dat"}, "--total needs exactly one data file"},
        {{"--at=5", "a.dat"}, "--at is taken only with --total"},
        {{"--plot", "a.dat", "--within=1"}, "--within is taken only with --total"},
        {{"--compute", "a.dat", "--format=csv"}, "--format is taken only with --total"},
        {{"--total", "a.dat", "--format=CSV"}, "unknown format 'CSV' (text, csv or json)"},
        {{"--total", "a.dat", "--at"}, "option '--at' requires an argument"},
        {{"--plot"}, "--plot needs exactly one data file"},
        {{"--plot", "a.dat", "b.dat"}, "--plot needs exactly one data file"},
        {{"--svg=o.svg", "a.dat"}, "--svg is taken only with --plot"},
        {{"--plot", "a.dat", "--svg="}, "--svg needs a file name"},
        {{"--p", "a.dat"}, "option '--p' is ambiguous; possibilities: '--plot' '--project'"},
        {{"--p=Road", "a.dat"}, "option '--p' is ambiguous; possibilities: '--plot' '--project'"},
        {{"--keep-total", "a.dat"}, "--keep-total is taken only with --import"},
        {{"--project=Road", "a.dat"}, "--project is taken only with --import"},
        {{"--compute", "--replace", "a.dat"}, "--replace is taken only with --import"},
        {{"a.dat", "b.dat"}, "only one data file can be opened: 'b.dat' is one too many (--compute takes several)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, Action::Mistake);
        EXPECT_EQ(line.problem, c.problem);
    }
}

TEST(CommandLine, ImportTakesTheHeaderTextsAndReplace) {
    CommandLine line = parseCommandLine({"--import", "in.csv", "OUT.DAT"});
    EXPECT_EQ(line.import.tableFile, "in.csv");
    EXPECT_EQ(line.import.dataFile, "OUT.DAT");
    // Not given: taken from the table, or the defaults.
    EXPECT_EQ(line.import.projectName, std::nullopt);
    EXPECT_EQ(line.import.assessmentName, std::nullopt);
    EXPECT_EQ(line.import.units, std::nullopt);
    EXPECT_EQ(line.import.dependency, std::nullopt);
    EXPECT_FALSE(line.import.replace);
    EXPECT_FALSE(line.import.keepTotal);

    // The options stand before --import here, so whether they belong to the action can be judged
    // only after the whole line is read. A value may be attached with = or follow as its own
    // argument, and its blanks and commas stay part of it.
    line = parseCommandLine({"--proj=North Depot", "--assessment", "Cost, 2026", "--units=kEUR",
                             "--dep=0.25", "--replace", "--import", "in.csv", "OUT.DAT"});
    EXPECT_EQ(line.action, Action::Import) << line.problem;
    EXPECT_EQ(line.import.projectName, "North Depot");
    EXPECT_EQ(line.import.assessmentName, "Cost, 2026");
    EXPECT_EQ(line.import.units, "kEUR");
    // The dependency is kept as the text typed, not turned into a number.
    EXPECT_EQ(line.import.dependency, "0.25");
    EXPECT_TRUE(line.import.replace);
    EXPECT_FALSE(line.import.keepTotal);
    EXPECT_TRUE(parseCommandLine({"--import", "--keep", "in.csv", "OUT.DAT"}).import.keepTotal);
    // Given empty, a text is given: it is not taken from the table.
    EXPECT_EQ(parseCommandLine({"--import", "--units=", "in.csv", "OUT.DAT"}).import.units, "");
}

TEST(CommandLine, ExportTakesItsFormat) {
    EXPECT_EQ(parseCommandLine({"--export=csv", "a"}).format, ExportFormat::Csv);
    EXPECT_EQ(parseCommandLine({"--export=json", "a"}).format, ExportFormat::Json);
    EXPECT_EQ(parseCommandLine({"--plot", "a", "--svg", "o.svg"}).svgFile, "o.svg");
    EXPECT_EQ(parseCommandLine({"--plot", "a"}).svgFile, "");
}

TEST(CommandLine, TotalTakesItsPercentagesValuesAndFormat) {
    CommandLine line = parseCommandLine({"--total", "a.dat"});
    EXPECT_TRUE(line.total.percents.empty());
    EXPECT_TRUE(line.total.values.empty());
    EXPECT_EQ(line.total.format, TotalFormat::Text);

    // Both lists may be given in several parts and mixed: each part is added in the order typed,
    // without sorting, so --at gives 80, 90 and then 0.5, 99.75. Blanks around a number are
    // dropped.
    line = parseCommandLine({"--total", "a.dat", "--at", " 80 , 90", "--within=1.2e6,-5",
                             "--at=0.5,99.75", "--within", "0", "--format", "csv"});
    EXPECT_EQ(line.action, Action::Total) << line.problem;
    // Comparing doubles for equality works here because each of these numbers is exact in binary;
    // 99.75, for one, ends in three quarters.
    EXPECT_EQ(line.total.percents, (std::vector<double>{80, 90, 0.5, 99.75}));
    EXPECT_EQ(line.total.values, (std::vector<double>{1.2e6, -5, 0}));
    EXPECT_EQ(line.total.format, TotalFormat::Csv);
    EXPECT_EQ(parseCommandLine({"--total", "a", "--format=json"}).total.format, TotalFormat::Json);
    EXPECT_EQ(parseCommandLine({"--total", "a", "--format=text"}).total.format, TotalFormat::Text);
}

// Both limits of --at are excluded, so 0 and 100 are refused themselves. -0.0 equals 0 as a double
// and so is not above it; in 50,1e3 the 50 passes and 1e3, which is 1000, is refused. The message
// repeats the item as typed. A trailing comma leaves a second, empty item, which is no number,
// while a list with nothing or only blanks in it is an empty list. 1e99 would fit in a double, so
// the range taken is narrower than that type's.
TEST(CommandLine, RefusesTotalListsInOneLineWithoutAHint) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    // clang-format off
    const Case cases[] = {
        {{"--total", "a", "--at=0"}, "--at: 0 is not above 0 and below 100 (per cent of not exceeding)"},
        {{"--total", "a", "--at=100"}, "--at: 100 is not above 0 and below 100 (per cent of not exceeding)"},
        {{"--total", "a", "--at=50,1e3"}, "--at: 1e3 is not above 0 and below 100 (per cent of not exceeding)"},
        {{"--total", "a", "--at=-0.0"}, "--at: -0.0 is not above 0 and below 100 (per cent of not exceeding)"},
        {{"--total", "a", "--at=5%"}, "--at: '5%' is no number"},
        {{"--total", "a", "--at=5;6"}, "--at: '5;6' is no number"},
        {{"--total", "a", "--at=5,"}, "--at: '' is no number"},
        {{"--total", "a", "--at="}, "--at: an empty list"},
        {{"--total", "a", "--within=1e99"}, "--within: '1e99' is no number"},
        {{"--total", "a", "--within=abc"}, "--within: 'abc' is no number"},
        {{"--total", "a", "--within= "}, "--within: an empty list"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, Action::Mistake);
        EXPECT_EQ(line.problem, c.problem);
        // The hint is off when the option was understood and only its list is bad, and on when the
        // option is not recognized.
        EXPECT_FALSE(line.hint);
    }
    EXPECT_TRUE(parseCommandLine({"--frobnicate"}).hint);
}

TEST(CommandLine, ReadingTwiceGivesTheSameAnswer) {
    // getopt_long keeps its place between calls; each reading starts afresh.
    for (int i = 0; i < 2; ++i) {
        // The refused list comes first, so that a place kept from it would spoil the next reading;
        // the second round reads it again after a good one.
        EXPECT_EQ(parseCommandLine({"-x"}).problem, "invalid option -- 'x'");
        EXPECT_EQ(parseCommandLine({"--compute", "a"}).files, std::vector<std::string>{"a"});
    }
}

TEST(CommandLine, HelpHasOneLineForEachOption) {
    const std::string help = helpText();
    for (const char* option :
         {"--compute", "--export=", "--import", "--project=", "--assessment=", "--units=",
          "--dependency=", "--replace", "--keep-total", "--plot", "--svg=", "--total",
          "--at=", "--within=", "--format=", "-h, --help", "-V, --version"}) {
        SCOPED_TRACE(option);
        // The line break and two blanks before the name demand that the option opens its own line;
        // a mention inside another option's text does not count. The list above is written by
        // hand, so a new option needs an entry there.
        EXPECT_NE(help.find("\n  " + std::string(option)), std::string::npos);
    }
    std::size_t from = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', from)) {
        // A line starts at from and its break is at end, so the difference is its length without
        // the break: 80 passes and 81 fails.
        EXPECT_LE(end - from, 80u) << help.substr(from, end - from);
        from = end + 1;
    }
}

TEST(CommandLine, VersionNamesTheCopyrightAndTheLicence) {
    const std::string text = versionText("1.2.3");
    // The version is handed in, so the expected first line does not change with the program's own.
    EXPECT_EQ(text.substr(0, text.find('\n')), "kavren 1.2.3");
    EXPECT_NE(text.find("Copyright (c) 2026 The KAVREN developers"), std::string::npos);
    EXPECT_NE(text.find("MIT"), std::string::npos);
}

}  // namespace
}  // namespace kavren
