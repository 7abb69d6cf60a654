#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "editing_fixture.h"
#include "support/child_process.h"

namespace kavren::test {
namespace {

// A save that fails in the leave menu is reported there, and nothing is lost: the data
// file is as it was, the edits are kept for another try or for going on editing.
using SaveFailure = Editing;

// The report of a failed save, as the editing area shows it on screen rows 21 to 23.
std::string reportRows(int number, const std::string& detail) {
    return "                   Runtime error " + std::to_string(number) +
           " at saveAssessment.\n                   " + detail +
           "\n                            File not saved - edits kept";
}

const std::string Demo =
    dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
const std::string Edited =
    dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});

// The keys of one run: "Road" as the project name, Escape, then X and S, which fail; E back
// to the header page, Escape and Q.
struct FailingRun {
    std::size_t afterX, afterS, backToEditing;
};

FailingRun queueFailingRun(ScriptedDevice& device, const std::string& name) {
    device.type(name + "\re");
    device.type("Road");
    device.press(KeyCode::Escape);
    device.type("x");
    FailingRun marks;
    marks.afterX = device.keysLeft();
    device.type("S");
    marks.afterS = device.keysLeft();
    device.type("e");
    marks.backToEditing = device.keysLeft();
    device.press(KeyCode::Escape);
    device.type("q");
    return marks;
}

// What the child saw, in one text: each screen's rows 21 to 23, the header page's project
// name, the beeps, the exit code and the files left.
std::string describe(const WatchingDevice& device, const FailingRun& marks, std::optional<int> rc,
                     const std::string& directory) {
    std::string report;
    for (std::size_t m : {marks.afterX, marks.afterS}) {
        report += screenText(device.screensAtRead.at(m), 21, 23) + "|";
        report += attributePicture(device.screensAtRead.at(m), 23, 23) + "|";
        report += std::to_string(device.screensAtRead.at(m).cursorColumn) + "," +
                  std::to_string(device.screensAtRead.at(m).cursorRow) + "|";
    }
    report += textAt(device.screensAtRead.at(marks.backToEditing), 20, 6, 4) + "|";
    report += "beeps " + std::to_string(device.beeps()) + "|";
    report += "exit " + (rc ? std::to_string(*rc) : std::string("none")) + "|";
    for (const std::string& name : filesIn(directory)) {
        report += name + " ";
    }
    return report;
}

std::string expectedDescription(int number, const std::string& detail, const std::string& files) {
    const std::string rows = reportRows(number, detail);
    const std::string colours = std::string(26, '.') + std::string(31, '*') + std::string(23, '.');
    return rows + "|" + colours + "|33,19|" + rows + "|" + colours + "|33,19|Road|beeps 2|exit 0|" +
           files;
}

TEST_F(SaveFailure, AReadOnlyDataFileIsReportedAndKeptWithTheEdits) {
    writeFile("DEMO.DAT", Demo);
    ::chmod("DEMO.DAT", 0444);
    ::chmod(".", 0777);
    const ChildOutcome child = runWithoutRoot([this](std::string& report) {
        const FailingRun marks = queueFailingRun(device, "demo.dat");
        const std::optional<int> rc = run();
        report = describe(device, marks, rc, ".");
        return 0;
    });
    if (child.exitCode == ChildSkipped) {
        GTEST_SKIP() << child.report;
    }
    EXPECT_EQ(child.exitCode, 0);
    // S did not compute: no output files.
    EXPECT_EQ(child.report,
              expectedDescription(EACCES, std::string(std::strerror(EACCES)) + ": DEMO.DAT",
                                  "DEMO.DAT "));
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
}

TEST_F(SaveFailure, AnUnwritableDirectoryIsReportedAndNothingIsLeftInIt) {
    std::filesystem::create_directory("ro");
    writeFile("ro/DEMO.DAT", Demo);
    ::chmod("ro/DEMO.DAT", 0666);
    ::chmod("ro", 0555);
    ::chmod(".", 0755);
    const ChildOutcome child = runWithoutRoot([this](std::string& report) {
        if (::access("ro/DEMO.DAT", W_OK) != 0) {
            report = "the test directory cannot be reached without root";
            return ChildSkipped;
        }
        const FailingRun marks = queueFailingRun(device, "ro/demo.dat");
        const std::optional<int> rc = run();
        report = describe(device, marks, rc, "ro");
        return 0;
    });
    ::chmod("ro", 0755);
    if (child.exitCode == ChildSkipped) {
        GTEST_SKIP() << child.report;
    }
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.report,
              expectedDescription(EACCES, std::string(std::strerror(EACCES)) + ": RO/DEMO.DAT",
                                  "DEMO.DAT "));
    EXPECT_EQ(contentOf("ro/DEMO.DAT"), Demo);
}

// The directory of a new file goes away while it is edited: X fails, the user can go on,
// and once the directory is back X saves everything typed.
TEST_F(SaveFailure, AMissingDirectoryFailsUntilItIsThereAgain) {
    std::filesystem::create_directory("sub");
    device.type("sub/new.dat\ry");
    const std::size_t editing = mark();
    device.type("Road");
    escape();
    device.type("x");
    const std::size_t afterX = mark();
    device.type("e");
    enter();
    device.type("Cost");
    escape();
    device.type("x");
    const std::size_t afterSecondX = mark();
    device.type("x");
    device.beforeRead = [&] {
        const std::size_t reading = device.screensAtRead.size() - 1;
        if (reading == editing) {
            std::filesystem::remove_all("sub");
        } else if (reading == afterSecondX) {
            std::filesystem::create_directory("sub");
        }
    };
    EXPECT_EQ(run(), 0);
    const std::string detail = std::string(std::strerror(ENOENT)) + ": SUB/NEW.DAT";
    for (std::size_t m : {afterX, afterSecondX}) {
        EXPECT_EQ(screenText(shownAt(m), 21, 23), reportRows(ENOENT, detail));
        EXPECT_EQ(cursorOf(shownAt(m)), LeaveMenuPlace);
        // The menu stands above the report.
        EXPECT_EQ(screenText(shownAt(m), 3, 19), LeaveMenuText.substr(0, LeaveMenuText.size() - 4));
    }
    EXPECT_EQ(device.beeps(), 2);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(contentOf("sub/NEW.DAT"), dataFile({"KAVREN89.2", "Road", "Cost", "", "0.0"}));
    EXPECT_EQ(filesIn("sub"), std::set<std::string>{"NEW.DAT"});
}

// A Bad key message after a failure replaces only the message line.
TEST_F(SaveFailure, TheReportStaysUntilTheMenuIsLeft) {
    std::filesystem::create_directory("sub");
    device.type("sub/new.dat\ry");
    const std::size_t editing = mark();
    escape();
    device.type("x");
    device.type("?");
    const std::size_t afterBadKey = mark();
    device.type("q");
    device.beforeRead = [&] {
        if (device.screensAtRead.size() - 1 == editing) {
            std::filesystem::remove_all("sub");
        }
    };
    EXPECT_EQ(run(), 0);
    const std::string detail = std::string(std::strerror(ENOENT)) + ": SUB/NEW.DAT";
    EXPECT_EQ(screenText(shownAt(afterBadKey), 21, 22),
              reportRows(ENOENT, detail).substr(0, reportRows(ENOENT, detail).rfind('\n')));
    EXPECT_EQ(rowText(shownAt(afterBadKey), 23), messageRow("Bad key \"?\""));
    EXPECT_TRUE(filesIn(".").empty());
}

}  // namespace
}  // namespace kavren::test
