#include <sys/stat.h>
#include <unistd.h>

#include <utime.h>
#include <csignal>
#include <string>

#include "editing_fixture.h"

namespace kavren::test {
namespace {

// A signal that ends the program while the editor holds unsaved edits leaves them in a
// recovery file beside the data file; the next start offers them back.
using Recovery = Editing;

const std::string Demo =
    dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
const std::string Edited =
    dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});

std::string noteFor(const std::string& data, const std::string& recovery) {
    return "Unsaved changes to " + data + " kept in " + recovery + "\n";
}

TEST_F(Recovery, ASignalThatEndsTheProgramKeepsTheEditsInTheRecoveryFile) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        std::remove("DEMO.SAV");
        writeFile("DEMO.DAT", Demo);
        device.type("demo.dat\re");
        device.type("Road");
        enter();
        device.sendSignal(signal);
        EXPECT_EQ(run(), 128 + signal);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.SAV"), Edited);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.SAV"}));
        EXPECT_EQ(outcome.report, noteFor("DEMO.DAT", "DEMO.SAV"));
    }
}

TEST_F(Recovery, TheEditsOfTheComponentPagesAndTheGraphAreKept) {
    struct Case {
        const char* what;
        std::string keys;  // after PgDn from the header page, on row 1's name
        std::string kept;
    } cases[] = {
        {"a name changed", "Iron\r",
         dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Iron", "10", "12", "20"})},
        {"a component added", "\r\r\r\rSand\r1\r2\r3\r",
         dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20",
                   "Sand", "1", "2", "3"})},
        {"a Max. typed, then the graph", "\t\t\t25\x07",
         dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "25"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("DEMO.SAV");
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        pressScan(ScanCode::PageDown);
        device.type(c.keys);
        device.sendSignal(SIGHUP);
        EXPECT_EQ(run(), 128 + SIGHUP);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.SAV"), c.kept);
        EXPECT_EQ(outcome.report, noteFor("DEMO.DAT", "DEMO.SAV"));
    }
}

TEST_F(Recovery, EditsNotYetEndedByAKeyAreNotInTheAssessment) {
    // What is being typed into a field is the line editor's until a key ends the field, as
    // on the PC: the recovery file holds what the assessment holds.
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("Road");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
    EXPECT_EQ(outcome.report, "");
}

TEST_F(Recovery, NothingIsWrittenWithoutUnsavedChanges) {
    struct Case {
        const char* what;
        std::string keys;
    } cases[] = {
        {"no key typed", ""},
        {"moved through the fields", "\r\r\r"},
        {"a field typed back to its text", "Bridge\r"},
        {"in the leave menu, unchanged", "\x1b"},
        {"back from the leave menu",
         "\x1b"
         "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type(c.keys);
        device.sendSignal(SIGHUP);
        EXPECT_EQ(run(), 128 + SIGHUP);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(outcome.report, "");
    }
}

TEST_F(Recovery, CtrlCEndsAtOnceAndWritesNothing) {
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("Road\r");
    device.pressBreak();
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
}

TEST_F(Recovery, ANewAssessmentIsKeptWithoutCreatingTheDataFile) {
    openNew("bridge.dat");
    device.type("Bridge\rCost\rkUSD\r");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"BRIDGE.SAV"}));
    EXPECT_EQ(contentOf("BRIDGE.SAV"), dataFile({"KAVREN89.2", "Bridge", "Cost", "kUSD", "0.0"}));
}

TEST_F(Recovery, TheEditsAreKeptFromTheLeaveMenu) {
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("Road\r");
    escape();
    device.type("z");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(contentOf("DEMO.SAV"), Edited);
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
}

TEST_F(Recovery, ARecoveryFileNeverReplacesAnExistingFile) {
    struct Case {
        const char* what;
        std::string dataName;
        std::set<std::string> existing;
        std::string expected;
    } cases[] = {
        {"DEMO.SAV taken", "DEMO.DAT", {"DEMO.SAV"}, "DEMO.SAV1"},
        {"demo.sav taken, in another case", "DEMO.DAT", {"demo.sav"}, "DEMO.SAV1"},
        {"DEMO.SAV and DEMO.SAV1 taken", "DEMO.DAT", {"DEMO.SAV", "DEMO.SAV1"}, "DEMO.SAV2"},
        {"the data file is DEMO.SAV", "DEMO.SAV", {}, "DEMO.SAV1"},
        {"a data file without extension", "DEMO", {}, "DEMO.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile(c.dataName, Demo);
        for (const std::string& name : c.existing) {
            writeFile(name, "not to be touched");
        }
        device.type(c.dataName + "\r");
        if (c.dataName == "DEMO.SAV") {
            device.type("e");
        } else {
            device.type("k");  // the earlier file is kept; then the main menu's E
            device.type("e");
        }
        device.type("Road\r");
        device.sendSignal(SIGTERM);
        EXPECT_EQ(run(), 128 + SIGTERM);
        EXPECT_EQ(contentOf(c.expected), Edited);
        EXPECT_EQ(contentOf(c.dataName), Demo);
        for (const std::string& name : c.existing) {
            EXPECT_EQ(contentOf(name), "not to be touched");
        }
        EXPECT_EQ(outcome.report, noteFor(c.dataName, c.expected));
    }
}

// The notice of the next start, as rows 8 to 20 show it.
std::string noticeText(const std::string& recovery, const std::string& data) {
    return "         " + std::string("   ") + recovery + "\n\n" +
           "         holds unsaved changes to " + data + " from an earlier run.\n\n\n" +
           "             R = Open the recovered assessment in the editor\n\n" +
           "             D = Delete the recovery file and go on\n\n" +
           "             Any other key = Go on and keep it\n\n\n" + "         Select one :";
}

TEST_F(Recovery, TheNextStartShowsANoticeBeforeTheMainMenu) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.SAV", Edited);
    device.type("demo.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(8, 20), noticeText("DEMO.SAV", "DEMO.DAT"));
    EXPECT_EQ(attribute(10, 8), Emphasis);
    EXPECT_EQ(attribute(10, 10), Normal);
    EXPECT_EQ(cursor(), (Place{23, 20}));
}

TEST_F(Recovery, AnyKeyButROrDGoesOnToTheMainMenuAndKeepsTheFile) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.SAV", Edited);
        device.type("demo.dat\r");
        if (extended) {
            pressScan(0x20);  // the scan code of D counts for nothing
        } else {
            device.type("x");
        }
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(text(10, 9, 14), "   DEMO.DAT   ");
        EXPECT_EQ(text(11, 12, 24), "Do what with this file ?");
        EXPECT_EQ(contentOf("DEMO.SAV"), Edited);
        EXPECT_EQ(row(8), std::string(80, ' '));
    }
}

TEST_F(Recovery, DDeletesTheRecoveryFileAndGoesOn) {
    for (const char* key : {"d", "D"}) {
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.SAV", Edited);
        device.type(std::string("demo.dat\r") + key + "q");
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    }
}

TEST_F(Recovery, ROpensTheRecoveredAssessmentAndXSavesItAndRemovesTheRecoveryFile) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.SAV", Edited);
    device.type("demo.dat\rr");
    const std::size_t editor = mark();
    device.type("\r\rt\r");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(editor), 1, 24),
              headerPageText("DEMO.DAT", "Road", "Cost 1989", "kUSD", "0.3"));
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
    EXPECT_EQ(contentOf("DEMO.DAT"),
              dataFile({"KAVREN89.2", "Road", "Cost 1989", "t", "0.3", "Steel", "10", "12", "20"}));
}

TEST_F(Recovery, SSavesTheRecoveredAssessmentRemovesTheRecoveryFileAndComputes) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.SAV", Edited);
    device.type("demo.dat\rR");
    escape();
    device.type("s");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.KVL", "DEMO.AGG"}));
    EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
}

TEST_F(Recovery, QuittingARecoveredAssessmentKeepsTheRecoveryFile) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.SAV", Edited);
    device.type("demo.dat\rr\rnew\r");
    escape();
    device.type("q");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    EXPECT_EQ(contentOf("DEMO.SAV"), Edited);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.SAV"}));
}

TEST_F(Recovery, ASignalInARecoveredAssessmentKeepsOnlyNewEditsInAFileOfItsOwn) {
    struct Case {
        const char* what;
        std::string keys;
        std::set<std::string> files;
    } cases[] = {
        {"no further edit", "\r", {"DEMO.DAT", "DEMO.SAV"}},
        {"one more edit", "\rnew\r", {"DEMO.DAT", "DEMO.SAV", "DEMO.SAV1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("DEMO.SAV1");
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.SAV", Edited);
        device.type("demo.dat\rr" + c.keys);
        device.sendSignal(SIGTERM);
        EXPECT_EQ(run(), 128 + SIGTERM);
        EXPECT_EQ(filesIn("."), c.files);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.SAV"), Edited);
    }
    EXPECT_EQ(contentOf("DEMO.SAV1"),
              dataFile({"KAVREN89.2", "Road", "new", "kUSD", "0.3", "Steel", "10", "12", "20"}));
}

TEST_F(Recovery, ANewFileWithARecoveryFileIsOfferedItBeforeTheQuestion) {
    const std::string kept = dataFile({"KAVREN89.2", "Bridge", "Cost", "kUSD", "0.0"});
    writeFile("BRIDGE.SAV", kept);
    device.type("bridge.dat\r");
    const std::size_t notice = mark();
    device.type("k");
    const std::size_t question = mark();
    device.type("n");
    device.type("bridge.dat\rr");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(notice), 8, 20), noticeText("BRIDGE.SAV", "BRIDGE.DAT"));
    EXPECT_NE(rowText(shownAt(question), 10).find("does not exist.  OK to create it?"),
              std::string::npos);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"BRIDGE.DAT"}));
    EXPECT_EQ(contentOf("BRIDGE.DAT"), kept);
}

TEST_F(Recovery, OfSeveralRecoveryFilesTheOneWrittenLastIsOffered) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.SAV", Edited);
    writeFile("DEMO.SAV1", Edited);
    writeFile("DEMO.SAV2", Edited);
    struct utimbuf old {
        1000000000, 1000000000
    };
    ::utime("DEMO.SAV", &old);
    ::utime("DEMO.SAV2", &old);
    device.type("demo.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(8, 20), noticeText("DEMO.SAV1", "DEMO.DAT"));
}

}  // namespace
}  // namespace kavren::test
