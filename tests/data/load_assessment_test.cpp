/*
 * Checks how a data file becomes an Assessment: a tag line, four header lines, then four lines for
 * each component. Each test writes the exact bytes to a temporary directory, loads them and
 * compares the header and the components as plain strings through headerOf and componentsOf.
 * Several assessments are filled with old values first, so that anything a load fails to replace
 * shows up. The remaining tests cover the three other outcomes: a file that cannot be opened, one
 * with too many components, and a read error, which is thrown rather than returned.
 */
#include "data/load_assessment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "data/fixtures.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::crlfLines;
using test::makeComponent;
using test::TempDir;
using namespace std::string_literals;

struct Fields {
    std::string name, minimum, mode, maximum;
    bool operator==(const Fields&) const = default;
};

// GoogleTest prints a mismatch through this operator, which it finds because it stands in the same
// namespace as the type.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{" << f.name << "|" << f.minimum << "|" << f.mode << "|" << f.maximum << "}";
}

// The members stand in the order of the file's lines after the tag line. All four are strings, so
// a swapped initializer would compile and only show as a failed comparison.
struct Header {
    std::string projectName, assessmentName, units, dependency;
    bool operator==(const Header&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Header& h) {
    return out << "{" << h.projectName << "|" << h.assessmentName << "|" << h.units << "|"
               << h.dependency << "}";
}

Header headerOf(const Assessment& a) {
    return {a.projectName.str(), a.assessmentName.str(), a.units.str(), a.dependency.str()};
}

// The occupied slots must be the first ones; gives their fields in order.
std::vector<Fields> componentsOf(const Assessment& a) {
    std::vector<Fields> fields;
    std::size_t slot = 0;
    // slot carries over into the second loop: this one stops at the first empty slot, and the next
    // demands that the rest are empty too. With slots 0 and 2 filled, one entry is returned and
    // slot index 2 is reported as a failure.
    for (; slot < MaxComponents && a.components[slot]; ++slot) {
        const Component& c = *a.components[slot];
        fields.push_back({c.name.str(), c.minimum.str(), c.mode.str(), c.maximum.str()});
    }
    for (; slot < MaxComponents; ++slot) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(a.components[slot], nullptr) << "slot index " << slot;
    }
    return fields;
}

// An assessment with something in every field, to show that loading replaces it all.
void fillWithLeftovers(Assessment& a) {
    a.projectName = "old";
    a.assessmentName = "old";
    a.units = "old";
    a.dependency = "0.5";
    // Slots 0 to 2 stay empty on purpose. A load that cleared the old components only up to the
    // first empty slot would miss this one and the one in the last slot.
    a.components[3] = makeComponent("old", "1", "2", "3");
    a.components[MaxComponents - 1] = makeComponent("old", "1", "2", "3");
}

// Ends with CR LF, so that whatever a test appends starts the first component's name line.
const std::string Head = crlfLines({"KAVREN89.2", "Project", "Assessment", "kg", "0.25"});

TEST(LoadAssessment, ReadsEveryFixtureByTheLineRules) {
    struct Case {
        const char* what;
        std::string bytes;
        Header header;
        std::vector<Fields> components;
    };
    const Header head{"Project", "Assessment", "kg", "0.25"};
    // The limits in bytes are 60 for the two names, 20 for the units, 10 for the dependency, 35
    // for a component's name and 10 for its values. A line that is begun, even an empty one,
    // starts a component, and fields the file does not reach stay empty. Code 26 ends the data
    // wherever it stands. In the case of the LF within CR LF lines, the five lines A, B, 1, 2, 3
    // fill one component with the first four, and the 3 becomes the name of a second.
    const Case cases[] = {
        {"no components", Head, head, {}},
        {"two components",
         Head + crlfLines({"A", "1", "2", "3", "B", "4", "5", "6"}),
         head,
         {{"A", "1", "2", "3"}, {"B", "4", "5", "6"}}},
        {"long lines cut",
         crlfLines({"KAVREN89.2", std::string(70, 'p'), std::string(61, 'a'), std::string(21, 'u'),
                    "0.123456789012", std::string(36, 'n'), "12345678901", "2", "3"}),
         {std::string(60, 'p'), std::string(60, 'a'), std::string(20, 'u'), "0.12345678"},
         {{std::string(35, 'n'), "1234567890", "2", "3"}}},
        {"empty line after the last Max.",
         Head + crlfLines({"A", "1", "2", "3", ""}),
         head,
         {{"A", "1", "2", "3"}, {"", "", "", ""}}},
        {"code 26 after the last Max.",
         Head + crlfLines({"A", "1", "2", "3"}) + "\x1a",
         head,
         {{"A", "1", "2", "3"}}},
        {"code 26 then more lines", Head + "\x1a" + crlfLines({"A", "1", "2", "3"}), head, {}},
        {"ends after a component's Min. line",
         Head + crlfLines({"A", "1"}),
         head,
         {{"A", "1", "", ""}}},
        {"ends inside the Min. line", Head + "A\r\n1.5", head, {{"A", "1.5", "", ""}}},
        {"code 26 inside a name",
         Head + crlfLines({"Na\x1a"
                           "me",
                           "1", "2", "3"}),
         head,
         {{"Na", "", "", ""}}},
        {"CR-only line ends",
         "KAVREN89.2\rProject\rAssessment\rkg\r0.25\rA\r1\r2\r3\r",
         head,
         {{"A", "1", "2", "3"}}},
        {"mixed line ends",
         "KAVREN89.2\r\nProject\rAssessment\r\nkg\r0.25\r\nA\r1\r\n2\r3",
         head,
         {{"A", "1", "2", "3"}}},
        {"LF-only line ends",
         "KAVREN89.2\nProject\nAssessment\nkg\n0.25\nA\n1\n2\n3\n",
         head,
         {{"A", "1", "2", "3"}}},
        {"first line CR LF, the rest LF",
         "KAVREN89.2\r\nProject\nAssessment\nkg\n0.25\nA\n1\n2\n3",
         head,
         {{"A", "1", "2", "3"}}},
        {"LF within CR LF lines ends a line",
         Head + "A\nB\r\n1\r\n2\r\n3\r\n",
         head,
         {{"A", "B", "1", "2"}, {"3", "", "", ""}}},
        {"NUL and high bytes",
         Head + crlfLines({"n\0\x80\xff"s, "\xb0", "\0"s, "3"}),
         head,
         {{"n\0\x80\xff"s, "\xb0", "\0"s, "3"}}},
        {"empty lines are components",
         Head + crlfLines({"", "", "", "", "", "", "", ""}),
         head,
         {{"", "", "", ""}, {"", "", "", ""}}},
        {"empty file", "", {"", "", "", ""}, {}},
        {"only the tag line", crlfLines({"KAVREN89.2"}), {"", "", "", ""}, {}},
        {"tag line without line end", "KAVREN89.2", {"", "", "", ""}, {}},
        {"header cut short", crlfLines({"KAVREN89.2", "Project"}), {"Project", "", "", ""}, {}},
        {"tag line not looked at",
         crlfLines({"SOMETHING ELSE", "P", "A", "U", "1"}),
         {"P", "A", "U", "1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("DATA.DAT", c.bytes);
        Assessment assessment;
        fillWithLeftovers(assessment);
        // A file that opens counts as Loaded however little it holds, even when it is empty.
        EXPECT_EQ(loadAssessment(dir.file("DATA.DAT"), assessment), LoadResult::Loaded);
        EXPECT_EQ(headerOf(assessment), c.header);
        EXPECT_EQ(componentsOf(assessment), c.components);
        // The file is only read.
        EXPECT_EQ(dir.read("DATA.DAT"), c.bytes);
    }
}

TEST(LoadAssessment, MegabyteLinesAreCutAndTheirRestSkipped) {
    const std::string huge(1 << 20, 'x');
    TempDir dir;
    // Of each line of 1,048,576 bytes only the first 35 or 10 are kept, and the rest must not
    // spill into the next field: the "2" still arrives as the mode. The code 26 lies in the
    // skipped part of the last line and must not give rise to a second component.
    dir.write("BIG.DAT", Head + crlfLines({huge, huge, "2", huge + "\x1a"}));
    Assessment assessment;
    EXPECT_EQ(loadAssessment(dir.file("BIG.DAT"), assessment), LoadResult::Loaded);
    EXPECT_EQ(componentsOf(assessment),
              (std::vector<Fields>{
                  {std::string(35, 'x'), std::string(10, 'x'), "2", std::string(10, 'x')}}));
}

TEST(LoadAssessment, FileThatCannotBeOpenedGivesTheNewFileDefaults) {
    TempDir dir;
    ::mkdir(dir.file("ADIR").c_str(), 0700);
    // A missing file, a missing directory and a directory in the file's place are all treated
    // alike, as a new file.
    const std::string names[] = {dir.file("MISSING.DAT"), dir.file("NOPATH/X.DAT"),
                                 dir.file("ADIR")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Assessment assessment;
        fillWithLeftovers(assessment);
        EXPECT_EQ(loadAssessment(name, assessment), LoadResult::NewFile);
        // The dependency starts as "0.0" here, whereas a file that exists but is empty loads with
        // an empty one.
        EXPECT_EQ(headerOf(assessment), (Header{"", "", "", "0.0"}));
        EXPECT_TRUE(componentsOf(assessment).empty());
    }
    // Loading creates nothing: neither MISSING.DAT nor NOPATH may appear.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ADIR"});
}

TEST(LoadAssessment, NameIsMatchedIgnoringCase) {
    TempDir dir;
    dir.write("demo.dat", Head);
    Assessment assessment;
    EXPECT_EQ(loadAssessment(dir.file("DEMO.DAT"), assessment), LoadResult::Loaded);
    EXPECT_EQ(assessment.units.view(), "kg");
}

std::string componentLines(std::size_t count) {
    std::string text;
    // Counts from 1, so the number in a name is one more than its slot index: C992 lands in slot
    // 991, the last.
    for (std::size_t k = 1; k <= count; ++k) {
        const std::string name = std::string("C").append(std::to_string(k));
        text += crlfLines({name, "1", "2", "3"});
    }
    return text;
}

TEST(LoadAssessment, FullTableLoads) {
    // None of these tails begins another component. Code 26 right after the last line end closes
    // the data, and what follows it is not read, so a full table is still accepted.
    const std::string tails[] = {"", "\x1a",
                                 "\x1a"
                                 "more\r\n"};
    for (const std::string& tail : tails) {
        TempDir dir;
        dir.write("FULL.DAT", Head + componentLines(MaxComponents) + tail);
        Assessment assessment;
        EXPECT_EQ(loadAssessment(dir.file("FULL.DAT"), assessment), LoadResult::Loaded);
        EXPECT_EQ(componentCount(assessment), MaxComponents);
        EXPECT_EQ(assessment.components[MaxComponents - 1]->name.view(), "C992");
    }
}

TEST(LoadAssessment, MoreComponentsThanTheTableHoldsAreRefused) {
    struct Case {
        const char* what;
        std::string tail;
    };
    // A single byte or a bare line end after the 992nd component already begins a 993rd name line,
    // which is enough for a refusal.
    const Case cases[] = {
        {"a 993rd component", crlfLines({"C993", "1", "2", "3"})},
        {"an empty line after the 992nd", "\r\n"},
        {"a single byte after the 992nd", "x"},
        {"many more", componentLines(2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string bytes = Head + componentLines(MaxComponents) + c.tail;
        dir.write("MANY.DAT", bytes);
        Assessment assessment;
        // The old values must go as well, although nothing from the file replaces them; the header
        // ends up empty, without the "0.0" of a new file.
        fillWithLeftovers(assessment);
        EXPECT_EQ(loadAssessment(dir.file("MANY.DAT"), assessment), LoadResult::TooManyComponents);
        // Nothing is kept that a later save could write back truncated.
        EXPECT_EQ(componentCount(assessment), 0u);
        EXPECT_EQ(headerOf(assessment), (Header{"", "", "", ""}));
        EXPECT_EQ(dir.read("MANY.DAT"), bytes);
    }
}

TEST(LoadAssessment, RefusalMessageNamesTheFile) {
    EXPECT_EQ(tooManyComponentsMessage("DEMO.DAT"),
              "DEMO.DAT holds more than 992 components; KAVREN cannot edit it. "
              "The file is unchanged.");
}

TEST(LoadAssessment, ReadErrorStopsWithTheRuntimeError) {
    Assessment assessment;
    // A try block instead of EXPECT_THROW, because the fields of the error are checked too. This
    // path opens and fails only when read, so the result cannot be NewFile.
    try {
        loadAssessment("/proc/self/mem", assessment);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, EIO);
        EXPECT_EQ(error.location, "loadAssessment");
    }
}

}  // namespace
}  // namespace kavren::test
