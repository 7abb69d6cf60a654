// kavren --total through the real binary: for a table of data files, the CSV (read back by
// an RFC 4180 reader) and the JSON (read back by nlohmann's parser) give the exact total and
// the approximation as worked out here afresh (exact fractions for the independent sum), the
// same numbers as the text for a person; the refusals of the command line with exit 2 and
// one line; a data file refused, without components or with a bad number as --compute says
// it; a standard output that cannot be written.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "compute/sum_references.h"
#include "support/csv_reader.h"
#include "support/program_process.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

struct Component {
    double minimum, mode, maximum;
};

struct DataFile {
    std::string dependency;
    std::vector<Component> components;
};

std::string number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

std::string bytesOf(const DataFile& file) {
    std::string bytes =
        "KAVREN89.2\r\nNorth Depot\r\nRoad works\r\nkEUR\r\n" + file.dependency + "\r\n";
    int row = 0;
    for (const Component& c : file.components) {
        bytes += "Part " + std::to_string(++row) + "\r\n" + number(c.minimum) + "\r\n" +
                 number(c.mode) + "\r\n" + number(c.maximum) + "\r\n";
    }
    return bytes;
}

double triangleValue(const Component& c, double q) {
    const double a = c.minimum, m = c.mode, b = c.maximum;
    if (b == a) {
        return a;
    }
    if (q <= (m - a) / (b - a)) {
        return a + std::sqrt(q * (b - a) * (m - a));
    }
    return b - std::sqrt((1 - q) * (b - a) * (b - m));
}

double normalDeviate(double q) {
    double lo = -40, hi = 40;
    for (int i = 0; i < 200; ++i) {
        const double middle = (lo + hi) / 2;
        (0.5 * std::erfc(-middle / std::sqrt(2.0)) < q ? lo : hi) = middle;
    }
    return (lo + hi) / 2;
}

// The total as worked out from the components: the degree of dependency forced to 1 for
// exactly one uncertain component, the independent sum by exact fractions.
class Expected {
  public:
    explicit Expected(const DataFile& file) : file_(file), exact_(parts(file)) {
        int uncertain = 0;
        for (const Component& c : file.components) {
            lowest_ += c.minimum;
            highest_ += c.maximum;
            mean_ += (c.minimum + c.mode + c.maximum) / 3;
            const double a = c.minimum, m = c.mode, b = c.maximum;
            variance_ += (a * a + b * b + m * m - a * b - a * m - b * m) / 18;
            uncertain += a < m || m < b ? 1 : 0;
        }
        dependency_ = uncertain == 1 ? 1 : std::stod(file.dependency);
    }

    double dependency() const { return dependency_; }
    double range() const { return highest_ - lowest_; }

    double dependent(double q) const {
        double sum = 0;
        for (const Component& c : file_.components) {
            sum += triangleValue(c, q);
        }
        return sum;
    }
    double independent(double q) const {
        return exact_.quantile(q, lowest_, highest_, range() * 1e-12);
    }
    double exact(double q) const {
        return dependency_ * dependent(q) + (1 - dependency_) * independent(q);
    }
    double approximation(double q) const {
        if (dependency_ == 1) {
            return dependent(q);
        }
        return dependency_ * dependent(q) +
               (1 - dependency_) * (mean_ + normalDeviate(q) * std::sqrt(variance_));
    }
    // P(total <= x) in per cent, by halving the probability.
    template <typename Value>
    static double chance(const Value& value, double x) {
        double lo = 0, hi = 1;
        for (int i = 0; i < 60; ++i) {
            const double middle = (lo + hi) / 2;
            (value(middle) <= x ? lo : hi) = middle;
        }
        return 100 * lo;
    }
    double exactChance(double x) const {
        if (dependency_ == 0) {
            return 100 * exact_.cdf(x);
        }
        return chance([this](double q) { return exact(q); }, x);
    }
    double approximateChance(double x) const {
        return chance([this](double q) { return approximation(q); }, x);
    }

  private:
    static std::vector<TrianglePart> parts(const DataFile& file) {
        std::vector<TrianglePart> result;
        for (const Component& c : file.components) {
            result.push_back({c.minimum, c.mode, c.maximum, 0});
        }
        return result;
    }

    DataFile file_;
    testing::ExactFractionSum exact_;
    double dependency_ = 0, lowest_ = 0, highest_ = 0, mean_ = 0, variance_ = 0;
};

class TotalCommand : public ::testing::Test {
  protected:
    ProcessOutcome kavren(const std::vector<std::string>& arguments) const {
        return runProcess(KAVREN_BINARY, arguments, directory.path());
    }
    TempDir directory;
};

struct FileCase {
    std::string what;
    DataFile file;
    std::vector<double> budgets;
};

const std::vector<FileCase>& fileCases() {
    static const std::vector<FileCase> cases = {
        {"a road of four parts, d 0.25",
         {"0.25",
          {{100000, 120000, 200000},
           {300000, 320000, 500000},
           {150000, 150000, 260000},
           {20000, 30000, 30000}}},
         {700000, 726000, 1200000, 100}},
        {"the worked pair, d 0", {"0", {{0, 5, 10}, {0, 2, 10}}}, {9, 4.5, 19.5}},
        {"the worked pair, d 1", {"1", {{0, 5, 10}, {0, 2, 10}}}, {9, 4.5}},
        {"one uncertain among point values forces d to 1",
         {"0.3", {{4, 4, 4}, {0, 1, 100}, {-2, -2, -2}}},
         {10, 50}},
        {"negative values and every shape, d 0.5",
         {"0.5", {{-10, -8, -1}, {-3, -3, 2}, {0, 7, 7}, {-100, -40, 20}}},
         {-60, -40.25}},
    };
    return cases;
}

const std::vector<double> AskedPercents = {0.5, 1, 5, 25, 50, 75, 80, 90, 95, 99.5};

std::string listOf(const std::vector<double>& values) {
    std::string list;
    for (double v : values) {
        if (!list.empty()) {
            list += ',';
        }
        list += number(v);
    }
    return list;
}

// The printed values are reals: about 12 digits.
double valueTolerance(const Expected& expected, double value) {
    return std::max(1e-9 * expected.range(), std::abs(value) * 4e-12);
}

TEST_F(TotalCommand, CsvAndJsonGiveTheExactTotalAndTheApproximation) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.what);
        directory.write("ROAD.DAT", bytesOf(c.file));
        const Expected expected(c.file);
        const std::vector<std::string> asked = {
            "--total", "road.dat", "--at", listOf(AskedPercents), "--within", listOf(c.budgets)};
        std::vector<std::string> csvArguments = asked, jsonArguments = asked;
        csvArguments.push_back("--format=csv");
        jsonArguments.push_back("--format=json");
        const ProcessOutcome csv = kavren(csvArguments);
        const ProcessOutcome json = kavren(jsonArguments);
        ASSERT_EQ(csv.exitCode, 0) << csv.errors;
        ASSERT_EQ(json.exitCode, 0) << json.errors;
        EXPECT_EQ(csv.errors, "");
        EXPECT_EQ(json.errors, "");
        EXPECT_EQ(directory.entries(), std::vector<std::string>{"ROAD.DAT"}) << "nothing written";

        const Table rows = readCsv(csv.out);
        ASSERT_EQ(rows.size(), 1 + AskedPercents.size() + c.budgets.size());
        EXPECT_EQ(rows[0],
                  (std::vector<std::string>{"kind", "percent", "value", "approximation", "exact"}));
        const nlohmann::json object = nlohmann::json::parse(json.out);
        EXPECT_EQ(object["file"], "ROAD.DAT");
        EXPECT_EQ(object["project"], "North Depot");
        EXPECT_EQ(object["assessment"], "Road works");
        EXPECT_EQ(object["units"], "kEUR");
        EXPECT_EQ(object["dependency"].get<double>(), std::stod(c.file.dependency));
        EXPECT_EQ(object["dependency_used"].get<double>(), expected.dependency());
        ASSERT_EQ(object["at"].size(), AskedPercents.size());
        ASSERT_EQ(object["within"].size(), c.budgets.size());

        for (std::size_t i = 0; i < AskedPercents.size(); ++i) {
            const double q = AskedPercents[i] / 100;
            const std::vector<std::string>& row = rows[1 + i];
            const nlohmann::json& at = object["at"][i];
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(row[0], "at");
            EXPECT_EQ(std::stod(row[1]), AskedPercents[i]);
            EXPECT_EQ(row[2], "");
            EXPECT_EQ(at["percent"].get<double>(), AskedPercents[i]);
            const double exact = expected.exact(q), approximation = expected.approximation(q);
            EXPECT_NEAR(std::stod(row[4]), exact, valueTolerance(expected, exact)) << "P " << q;
            EXPECT_NEAR(std::stod(row[3]), approximation, valueTolerance(expected, approximation))
                << "P " << q;
            EXPECT_EQ(std::stod(row[3]), at["approximation"].get<double>());
            EXPECT_EQ(std::stod(row[4]), at["exact"].get<double>());
            if (expected.dependency() == 1) {
                EXPECT_EQ(row[3], row[4]) << "both are the sum of the components' values";
            }
        }
        for (std::size_t i = 0; i < c.budgets.size(); ++i) {
            const double x = c.budgets[i];
            const std::vector<std::string>& row = rows[1 + AskedPercents.size() + i];
            const nlohmann::json& within = object["within"][i];
            EXPECT_EQ(row[0], "within");
            EXPECT_EQ(row[1], "");
            EXPECT_EQ(std::stod(row[2]), x);
            EXPECT_EQ(within["value"].get<double>(), x);
            EXPECT_NEAR(std::stod(row[4]), expected.exactChance(x), 1e-7) << "within " << x;
            EXPECT_NEAR(std::stod(row[3]), expected.approximateChance(x), 1e-7) << "within " << x;
            EXPECT_EQ(std::stod(row[3]), within["approximation"].get<double>());
            EXPECT_EQ(std::stod(row[4]), within["exact"].get<double>());
        }
    }
}

// The rows of the text's table of values: the words of each line after the heading "P".
std::vector<std::vector<std::string>> textRows(const std::string& text, const std::string& first) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;) {
            row.push_back(word);
        }
        if (!row.empty() && row[0] == first) {
            inTable = true;
            continue;
        }
        if (row.empty()) {
            inTable = false;
        } else if (inTable) {
            rows.push_back(row);
        }
    }
    return rows;
}

TEST_F(TotalCommand, TheTextForAPersonHoldsTheSameNumbers) {
    const FileCase& c = fileCases().front();
    directory.write("ROAD.DAT", bytesOf(c.file));
    const ProcessOutcome text = kavren({"--total", "road.dat", "--within", "700000,1200000"});
    const ProcessOutcome csv =
        kavren({"--total", "road.dat", "--within", "700000,1200000", "--format", "csv"});
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    ASSERT_EQ(csv.exitCode, 0) << csv.errors;
    EXPECT_EQ(text.errors, "");
    for (const char* line :
         {"        Project name : North Depot\n", "     Assessment name : Road works\n",
          "           Data file : ROAD.DAT\n", "               Units : kEUR\n",
          "Degree of dependency : 0.25\n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    }
    const Table rows = readCsv(csv.out);
    // The default percentages, with the report's fractile names beside 5, 25, 50, 75 and 95.
    const std::vector<std::vector<std::string>> values = textRows(text.out, "P");
    const std::vector<std::string> percents = {"1",  "5",  "10", "20", "25", "50",
                                               "75", "80", "90", "95", "99"};
    ASSERT_EQ(values.size(), percents.size()) << text.out;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        std::vector<std::string> row = values[i];
        EXPECT_EQ(row[0], percents[i]);
        const int named = 100 - std::stoi(percents[i]);
        const bool fractile =
            named == 95 || named == 75 || named == 50 || named == 25 || named == 5;
        if (fractile) {
            EXPECT_EQ(row[1], "F" + std::to_string(named));
            row.erase(row.begin() + 1);
        }
        ASSERT_EQ(row.size(), 5u) << text.out;
        EXPECT_EQ(row[1], rows[1 + i][3]) << "approximation at " << percents[i];
        EXPECT_EQ(row[2], rows[1 + i][4]) << "exact at " << percents[i];
        EXPECT_NEAR(std::stod(row[3]), std::stod(row[1]) - std::stod(row[2]),
                    std::abs(std::stod(row[1])) * 1e-11);
    }
    const std::vector<std::vector<std::string>> chances = textRows(text.out, "Value");
    ASSERT_EQ(chances.size(), 2u) << text.out;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string>& csvRow = rows[1 + percents.size() + i];
        EXPECT_EQ(chances[i], (std::vector<std::string>{csvRow[2], csvRow[3], csvRow[4]}));
    }
}

TEST_F(TotalCommand, ADependencyOutsideZeroToOneGivesValuesButNoProbabilities) {
    const DataFile file{"1.5", {{0, 5, 10}, {0, 2, 10}}};
    directory.write("ODD.DAT", bytesOf(file));
    const ProcessOutcome json =
        kavren({"--total", "odd.dat", "--at", "50", "--within", "9", "--format=json"});
    ASSERT_EQ(json.exitCode, 0) << json.errors;
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_TRUE(object["within"][0]["approximation"].is_null());
    EXPECT_TRUE(object["within"][0]["exact"].is_null());
    DataFile independent = file;
    independent.dependency = "0";
    const Expected expected(independent);
    const double extrapolated = 1.5 * expected.dependent(0.5) - 0.5 * expected.independent(0.5);
    EXPECT_NEAR(object["at"][0]["exact"].get<double>(), extrapolated, 1e-9 * 20);
    const ProcessOutcome csv = kavren({"--total", "odd.dat", "--within", "9", "--format=csv"});
    EXPECT_EQ(readCsv(csv.out).back(), (std::vector<std::string>{"within", "", "9", "", ""}));
    const ProcessOutcome text = kavren({"--total", "odd.dat", "--within", "9"});
    EXPECT_NE(text.out.find("is no distribution"), std::string::npos) << text.out;
}

TEST_F(TotalCommand, RefusalsOfTheCommandLine) {
    directory.write("ROAD.DAT", bytesOf(fileCases().front().file));
    struct Case {
        std::vector<std::string> arguments;
        std::string errors;
    };
    const std::string hint = "Try 'kavren --help' for more information.\n";
    // clang-format off
    const Case cases[] = {
        {{"--total", "road.dat", "--at", "0"}, "kavren: --at: 0 is not above 0 and below 100 (per cent of not exceeding)\n"},
        {{"--total", "road.dat", "--at", "100"}, "kavren: --at: 100 is not above 0 and below 100 (per cent of not exceeding)\n"},
        {{"--total", "road.dat", "--at=5,-1"}, "kavren: --at: -1 is not above 0 and below 100 (per cent of not exceeding)\n"},
        {{"--total", "road.dat", "--at", "80,ninety"}, "kavren: --at: 'ninety' is no number\n"},
        {{"--total", "road.dat", "--at", "5,,6"}, "kavren: --at: '' is no number\n"},
        {{"--total", "road.dat", "--at", ""}, "kavren: --at: an empty list\n"},
        {{"--total", "road.dat", "--at", " "}, "kavren: --at: an empty list\n"},
        {{"--total", "road.dat", "--within", "1e6,x"}, "kavren: --within: 'x' is no number\n"},
        {{"--total", "road.dat", "--within="}, "kavren: --within: an empty list\n"},
        {{"--total", "road.dat", "--format=xml"}, "kavren: unknown format 'xml' (text, csv or json)\n" + hint},
        {{"road.dat", "--at", "5"}, "kavren: --at is taken only with --total\n" + hint},
        {{"--export=csv", "road.dat", "--format", "json"}, "kavren: --format is taken only with --total\n" + hint},
        {{"--total"}, "kavren: --total needs exactly one data file\n" + hint},
        {{"--total", "road.dat", "road.dat"}, "kavren: --total needs exactly one data file\n" + hint},
        {{"--total", "--plot", "road.dat"}, "kavren: --compute, --export, --import, --plot and --total cannot be combined\n" + hint},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) {
            line += " '" + a + "'";
        }
        SCOPED_TRACE(line);
        const ProcessOutcome outcome = kavren(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(TotalCommand, DataFilesAsComputeSaysThem) {
    struct Case {
        std::string what;
        std::string bytes;
        int exitCode;
        std::string errors;  // what standard error begins with
    };
    // clang-format off
    const Case cases[] = {
        {"no components", "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\n", 0, "Computing CASE.DAT\n*** No Components ***\n"},
        {"a bad number", "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nX\r\n1\r\n2,5\r\n3\r\n", 106, "Computing CASE.DAT\nRuntime error 106 at "},
        {"no data file", "", 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(directory.path());
        if (c.bytes.empty()) {
            // The refusal --compute gives for the same name, word for word.
            const ProcessOutcome compute = kavren({"--compute", "case.dat"});
            const ProcessOutcome total = kavren({"--total", "case.dat"});
            EXPECT_NE(compute.exitCode, 0);
            EXPECT_EQ(total.exitCode, compute.exitCode);
            EXPECT_EQ(total.errors, compute.errors);
            EXPECT_EQ(total.out, "");
            continue;
        }
        directory.write("CASE.DAT", c.bytes);
        for (const char* format : {"--format=text", "--format=csv", "--format=json"}) {
            const ProcessOutcome outcome = kavren({"--total", "case.dat", format});
            EXPECT_EQ(outcome.exitCode, c.exitCode) << format;
            EXPECT_EQ(outcome.errors.substr(0, c.errors.size()), c.errors) << format;
            EXPECT_EQ(outcome.out, "") << format;
        }
        EXPECT_EQ(directory.entries(), std::vector<std::string>{"CASE.DAT"}) << "nothing written";
    }
}

TEST_F(TotalCommand, AStandardOutputThatCannotBeWrittenIsSaid) {
    directory.write("ROAD.DAT", bytesOf(fileCases().front().file));
    const ProcessOutcome outcome = runProcess(
        "/bin/sh", {"-c", std::string("exec '") + KAVREN_BINARY + "' --total road.dat >&-"},
        directory.path());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors, "kavren: cannot write to standard output\n");
}

}  // namespace
}  // namespace kavren::test
