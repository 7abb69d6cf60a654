#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "base/text_output.h"
#include "data/file_faults.h"
#include "editing_fixture.h"
#include "shell/batch_computation.h"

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
        std::remove("DEMO.DAT.SAV");
        writeFile("DEMO.DAT", Demo);
        device.type("demo.dat\re");
        device.type("Road");
        enter();
        device.sendSignal(signal);
        EXPECT_EQ(run(), 128 + signal);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.DAT.SAV"}));
        EXPECT_EQ(outcome.report, noteFor("DEMO.DAT", "DEMO.DAT.SAV"));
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
        std::remove("DEMO.DAT.SAV");
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        pressScan(ScanCode::PageDown);
        device.type(c.keys);
        device.sendSignal(SIGHUP);
        EXPECT_EQ(run(), 128 + SIGHUP);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(c.kept));
        EXPECT_EQ(outcome.report, noteFor("DEMO.DAT", "DEMO.DAT.SAV"));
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
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"BRIDGE.DAT.SAV"}));
    EXPECT_EQ(contentOf("BRIDGE.DAT.SAV"),
              recoveryOf(dataFile({"KAVREN89.2", "Bridge", "Cost", "kUSD", "0.0"})));
}

TEST_F(Recovery, TheEditsAreKeptFromTheLeaveMenu) {
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("Road\r");
    escape();
    device.type("z");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
}

TEST_F(Recovery, ARecoveryFileNeverReplacesAnExistingFile) {
    // Files under the recovery names that KAVREN did not write are not offered either: the
    // main menu follows the title screen at once.
    struct Case {
        const char* what;
        std::string dataName;
        std::set<std::string> existing;
        std::string expected;
    } cases[] = {
        // clang-format off
        {"DEMO.DAT.SAV taken", "DEMO.DAT", {"DEMO.DAT.SAV"}, "DEMO.DAT.SAV1"},
        {"demo.dat.sav taken, in another case", "DEMO.DAT", {"demo.dat.sav"}, "DEMO.DAT.SAV1"},
        {"DEMO.DAT.SAV and .SAV1 taken", "DEMO.DAT", {"DEMO.DAT.SAV", "DEMO.DAT.SAV1"},
         "DEMO.DAT.SAV2"},
        {"another data file's recovery name taken", "DEMO.DAT", {"DEMO.SAV", "DEMO.OLD.SAV"},
         "DEMO.DAT.SAV"},
        {"the data file is DEMO.SAV", "DEMO.SAV", {}, "DEMO.SAV.SAV"},
        {"a data file without extension", "DEMO", {}, "DEMO.SAV"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile(c.dataName, Demo);
        for (const std::string& name : c.existing) {
            writeFile(name, "not to be touched");
        }
        device.type(c.dataName + "\r");
        device.type("e");
        device.type("Road\r");
        device.sendSignal(SIGTERM);
        EXPECT_EQ(run(), 128 + SIGTERM);
        EXPECT_EQ(contentOf(c.expected), recoveryOf(Edited));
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
    writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
    device.type("demo.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(8, 20), noticeText("DEMO.DAT.SAV", "DEMO.DAT"));
    EXPECT_EQ(attribute(10, 8), Emphasis);
    EXPECT_EQ(attribute(10, 10), Normal);
    EXPECT_EQ(cursor(), (Place{23, 20}));
}

TEST_F(Recovery, AnyKeyButROrDGoesOnToTheMainMenuAndKeepsTheFile) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        device.type("demo.dat\r");
        if (extended) {
            pressScan(0x20);  // the scan code of D counts for nothing
        } else {
            device.type("x");
        }
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(text(10, 9, 14), "   DEMO.DAT   ");
        EXPECT_EQ(text(11, 12, 24), "Do what with this file ?");
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
        EXPECT_EQ(row(8), std::string(80, ' '));
    }
}

TEST_F(Recovery, DDeletesTheRecoveryFileAndGoesOn) {
    for (const char* key : {"d", "D"}) {
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        device.type(std::string("demo.dat\r") + key + "q");
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    }
}

TEST_F(Recovery, ROpensTheRecoveredAssessmentAndXSavesItAndRemovesTheRecoveryFile) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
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
    writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
    device.type("demo.dat\rR");
    escape();
    device.type("s");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.KVL", "DEMO.AGG"}));
    EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
}

TEST_F(Recovery, QuittingARecoveredAssessmentKeepsTheRecoveryFile) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
    device.type("demo.dat\rr\rnew\r");
    escape();
    device.type("q");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.DAT.SAV"}));
}

TEST_F(Recovery, ASignalInARecoveredAssessmentKeepsOnlyNewEditsInAFileOfItsOwn) {
    struct Case {
        const char* what;
        std::string keys;
        std::set<std::string> files;
    } cases[] = {
        {"no further edit", "\r", {"DEMO.DAT", "DEMO.DAT.SAV"}},
        {"one more edit", "\rnew\r", {"DEMO.DAT", "DEMO.DAT.SAV", "DEMO.DAT.SAV1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("DEMO.DAT.SAV1");
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        device.type("demo.dat\rr" + c.keys);
        device.sendSignal(SIGTERM);
        EXPECT_EQ(run(), 128 + SIGTERM);
        EXPECT_EQ(filesIn("."), c.files);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
    }
    EXPECT_EQ(contentOf("DEMO.DAT.SAV1"), recoveryOf(dataFile({"KAVREN89.2", "Road", "new", "kUSD",
                                                               "0.3", "Steel", "10", "12", "20"})));
}

TEST_F(Recovery, ANewFileWithARecoveryFileIsOfferedItBeforeTheQuestion) {
    const std::string kept = dataFile({"KAVREN89.2", "Bridge", "Cost", "kUSD", "0.0"});
    writeFile("BRIDGE.DAT.SAV", recoveryOf(kept));
    device.type("bridge.dat\r");
    const std::size_t notice = mark();
    device.type("k");
    const std::size_t question = mark();
    device.type("n");
    device.type("bridge.dat\rr");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(notice), 8, 20), noticeText("BRIDGE.DAT.SAV", "BRIDGE.DAT"));
    EXPECT_NE(rowText(shownAt(question), 10).find("does not exist.  OK to create it?"),
              std::string::npos);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"BRIDGE.DAT"}));
    EXPECT_EQ(contentOf("BRIDGE.DAT"), kept);
}

// Sets when a file was last changed (and read).
void setWritten(const std::string& name, time_t seconds, long nanoseconds = 0) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

TEST_F(Recovery, OfSeveralRecoveryFilesTheOneWrittenLastIsOffered) {
    // Within one second, the nanoseconds decide.
    struct Case {
        long nanos[3];  // of DEMO.DAT.SAV, .SAV1 and .SAV2, all in the same second
        const char* offered;
    } cases[] = {
        // clang-format off
        {{500, 100, 200}, "DEMO.DAT.SAV"},
        {{100, 500, 200}, "DEMO.DAT.SAV1"},
        {{100, 200, 500}, "DEMO.DAT.SAV2"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        setWritten("DEMO.DAT", 999999999);
        const char* names[] = {"DEMO.DAT.SAV", "DEMO.DAT.SAV1", "DEMO.DAT.SAV2"};
        for (int i = 0; i < 3; ++i) {
            writeFile(names[i], recoveryOf(Edited));
            setWritten(names[i], 1000000000, c.nanos[i]);
        }
        device.type("demo.dat\r");
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(shown(8, 20), noticeText(c.offered, "DEMO.DAT"));
    }
}

const std::string Old =
    dataFile({"KAVREN89.2", "Old plan", "Cost 1988", "kUSD", "0.3", "Steel", "10", "12", "20"});

TEST_F(Recovery, EachDataFileIsOfferedOnlyItsOwnRecoveryFile) {
    writeFile("DEMO.DAT", Demo);
    writeFile("DEMO.OLD", Old);
    // Edits of DEMO.OLD kept by a signal.
    openExisting("demo.old");
    device.type("Road\r");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(outcome.report, noteFor("DEMO.OLD", "DEMO.OLD.SAV"));
    // DEMO.DAT goes straight to its main menu; R there is no choice, X not either.
    device.screensAtRead.clear();
    device.type("demo.dat\r");
    const std::size_t menu = mark();
    device.type("rxq");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(textAt(shownAt(menu), 10, 9, 14), "   DEMO.DAT   ");
    EXPECT_EQ(textAt(shownAt(menu), 11, 12, 24), "Do what with this file ?");
    EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    // DEMO.OLD is offered its own.
    device.type("demo.old\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(shown(8, 20), noticeText("DEMO.OLD.SAV", "DEMO.OLD"));
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.OLD", "DEMO.OLD.SAV"}));
}

TEST_F(Recovery, AFileKavrenDidNotWriteIsNeverOfferedLoadedOrRemoved) {
    // Laid under both the recovery name and the name the recovery file once had.
    struct Case {
        const char* what;
        std::string bytes;  // the file's bytes, or the target of a link
        bool link;
        bool anotherUsers = false;  // a recovery file that belongs to another user
    } cases[] = {
        // clang-format off
        {"a text file", "shopping list\r\n", false},
        {"a data file", Edited, false},
        {"a link to another data file", "DEMO.OLD", true},
        {"a link to another data file's recovery file", "DEMO.OLD.SAV", true},
        {"another user's recovery file, readable by all", recoveryOf(Edited), false, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.OLD", Old);
        writeFile("DEMO.OLD.SAV", recoveryOf(Old));
        bool skipped = false;
        for (const char* name : {"DEMO.DAT.SAV", "DEMO.SAV"}) {
            if (c.link) {
                ASSERT_EQ(::symlink(c.bytes.c_str(), name), 0);
            } else {
                writeFile(name, c.bytes);
                ASSERT_EQ(::chmod(name, 0644), 0);
            }
            constexpr uid_t Nobody = 65534;
            if (c.anotherUsers && ::chown(name, Nobody, Nobody) != 0) {
                skipped = true;  // only root gives a file to another user
            }
        }
        if (skipped) {
            std::cout << "Skipped row '" << c.what << "': only root gives a file away\n";
            continue;
        }
        const std::set<std::string> files = filesIn(".");
        device.screensAtRead.clear();
        // R, D: letters of the main menu that beep; E then X saves DEMO.DAT as it was loaded.
        device.type("demo.dat\r");
        const std::size_t menu = mark();
        device.type("rde");
        escape();
        device.type("x");
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(textAt(shownAt(menu), 11, 12, 24), "Do what with this file ?");
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.OLD"), Old);
        EXPECT_EQ(contentOf("DEMO.OLD.SAV"), recoveryOf(Old));
        EXPECT_EQ(filesIn("."), files);
        for (const char* name : {"DEMO.DAT.SAV", "DEMO.SAV"}) {
            EXPECT_EQ(c.link ? std::filesystem::read_symlink(name).string() : contentOf(name),
                      c.bytes);
        }
    }
}

TEST_F(Recovery, ASaveFromARecoveryRemovesEveryOlderRecoveryFileOfTheDataFile) {
    const std::string first =
        dataFile({"KAVREN89.2", "First", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
    const std::string second =
        dataFile({"KAVREN89.2", "Second", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
    writeFile("DEMO.DAT", Demo);
    openExisting("demo.dat");
    device.type("First\r");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    setWritten("DEMO.DAT.SAV", 1000000000);  // a while ago
    device.type("demo.dat\rr");
    device.type("Second\r");
    device.sendSignal(SIGTERM);
    EXPECT_EQ(run(), 128 + SIGTERM);
    EXPECT_EQ(contentOf("DEMO.DAT.SAV1"), recoveryOf(second));
    writeFile("DEMO.OLD.SAV", recoveryOf(Old));  // another data file's: stays
    writeFile("DEMO.DAT.SAV2", "not a recovery file");
    device.type("demo.dat\rr");
    escape();
    device.type("x");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(contentOf("DEMO.DAT"), second);
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.DAT.SAV2", "DEMO.OLD.SAV"}));
    // The next start offers nothing: "First" cannot come back.
    device.type("demo.dat\r");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(text(11, 12, 24), "Do what with this file ?");
}

// The seconds since the epoch of a local date and time.
time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST_F(Recovery, ARecoveryFileOlderThanTheDataFilesLastChangeSaysSo) {
    struct Case {
        const char* what;
        time_t recovery;
        time_t data;
        std::string row11;
    } cases[] = {
        // clang-format off
        {"older", localTime(2026, 12, 21, 9, 5, 7), localTime(2026, 12, 22, 10, 0, 0),
         "         Written 21-Dec-2026 9:05:07, before the data file's last change."},
        {"older, a morning in March", localTime(1989, 3, 5, 8, 0, 9), localTime(1989, 3, 5, 8, 0, 10),
         "         Written 5-Mar-1989 8:00:09, before the data file's last change."},
        {"newer", localTime(2026, 12, 22, 10, 0, 0), localTime(2026, 12, 21, 9, 5, 7), ""},
        {"as new", localTime(2026, 12, 22, 10, 0, 0), localTime(2026, 12, 22, 10, 0, 0), ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        setWritten("DEMO.DAT.SAV", c.recovery);
        setWritten("DEMO.DAT", c.data);
        device.type("demo.dat\r");
        EXPECT_EQ(run(), std::nullopt);
        EXPECT_EQ(shown(11, 11), c.row11);
        EXPECT_EQ(shown(10, 10), "         holds unsaved changes to DEMO.DAT from an earlier run.");
        EXPECT_EQ(shown(12, 13), "\n             R = Open the recovered assessment in the editor");
    }
}

TEST_F(Recovery, ARefusedTextIsNeverKeptButTheLastAcceptedOne) {
    // "Road" is accepted first, so that there is something to keep; then a text the editor
    // refuses, and the signal while it is being corrected.
    const std::string accepted =
        dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
    struct Case {
        const char* what;
        std::string keys;  // after "Road" on the header page; \x1a is PgDn
        std::string kept;  // the recovered data file
    } cases[] = {
        // clang-format off
        {"a dependency of 7", "\r\r\r7\r", accepted},
        {"a dependency of 7 after 0.5 was accepted", "\r\r\r0.5\r7\r",
         dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.5", "Steel", "10", "12", "20"})},
        {"a dependency of 1.2.3", "\r\r\r1.2.3\r", accepted},
        {"a Min. of 1.2.3", "\x1a\t1.2.3\r", accepted},
        {"a Min. of 1.2.3 after 11 was accepted", "\x1a\t11\r\x13" "1.2.3\r",
         dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "11", "12", "20"})},
        {"a Min. of 15 over Mode 12, refused on leaving", "\x1a\t15\x18", accepted},
        {"a Min. of 15 over Mode 12, not yet checked", "\x1a\t15\r", accepted},
        {"a Max. of 5e18", "\x1a\t\t\t5e18\r", accepted},
        {"a Max. of 25 accepted, then 5e18", "\x1a\t\t\t25\x13\r5e18\r",
         dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "25"})},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type("Road\r");
        for (char key : c.keys) {
            if (key == '\x1a') {
                pressScan(ScanCode::PageDown);
            } else {
                press(static_cast<std::uint8_t>(key));
            }
        }
        device.sendSignal(SIGTERM);
        EXPECT_EQ(run(), 128 + SIGTERM);
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(c.kept));
        // R, then X: the data file holds what the editor accepted, and computes.
        device.type("demo.dat\rr");
        escape();
        device.type("x");
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(contentOf("DEMO.DAT"), c.kept);
        HeldText errors;
        EXPECT_EQ(computeFiles({"DEMO.DAT"}, clock, errors), 0) << errors.text();
        const std::string dependency =
            c.kept.find("\r\n0.5\r\n") != std::string::npos ? "0.500" : "0.300";
        EXPECT_NE(contentOf("DEMO.KVL").find("Degree of dependency : " + dependency),
                  std::string::npos);
    }
}

// Makes one kind of operation on DEMO.DAT.SAV fail with EACCES once armed.
class RecoveryFileFaults : public FileFaults {
  public:
    explicit RecoveryFileFaults(std::optional<FileOperation> operation) : operation_(operation) {
        setFileFaults(this);
    }
    RecoveryFileFaults(const RecoveryFileFaults&) = delete;
    RecoveryFileFaults& operator=(const RecoveryFileFaults&) = delete;
    ~RecoveryFileFaults() override { setFileFaults(nullptr); }
    int before(FileOperation operation, std::string_view path) override {
        return armed && operation == operation_ && path.ends_with("DEMO.DAT.SAV") ? EACCES : 0;
    }
    bool armed = false;

  private:
    std::optional<FileOperation> operation_;
};

// What happens to DEMO.DAT.SAV once the notice is shown, before its key is taken.
struct Mishap {
    const char* what;
    std::optional<FileOperation> failing;    // an operation that fails from then on
    std::optional<std::string> replacement;  // the bytes the file is replaced with
    std::string reason;                      // as the notice gives it
};

const Mishap OpenRefused{"open refused", FileOperation::Open, std::nullopt, "Permission denied"};
const Mishap ReplacedByADataFile{"replaced by a data file", std::nullopt, Demo,
                                 "it is not a recovery file written by KAVREN"};

// The keys of one run: the notice of DEMO.DAT, `choice`, a key after the report, then
// `after`; the mishap strikes just before `choice` is read. The marks: the report's screen
// and the screen after the key that follows it.
struct MishapRun {
    std::size_t problem, goneOn;
};

MishapRun queueMishap(WatchingDevice& device, RecoveryFileFaults& faults, const Mishap& mishap,
                      const std::string& choice) {
    device.screensAtRead.clear();
    device.type("demo.dat\r");
    const std::size_t choiceMark = device.keysLeft();
    device.beforeRead = [&device, &faults, &mishap, choiceMark] {
        if (device.screensAtRead.size() == choiceMark + 1) {  // the choice is read next
            faults.armed = true;
            if (mishap.replacement) {
                writeBytes("DEMO.DAT.SAV", *mishap.replacement);
            }
        }
    };
    device.type(choice);
    MishapRun marks;
    marks.problem = device.keysLeft();
    device.type("z");
    marks.goneOn = device.keysLeft();
    return marks;
}

TEST_F(Recovery, AFailedDeletionIsShownOnTheNoticeAndTheProgramGoesOn) {
    const Mishap mishaps[] = {
        // clang-format off
        {"the removal refused", FileOperation::Remove, std::nullopt, "Permission denied"},
        OpenRefused,
        ReplacedByADataFile,
        // clang-format on
    };
    for (const Mishap& c : mishaps) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        RecoveryFileFaults faults(c.failing);
        const MishapRun marks = queueMishap(device, faults, c, "d");
        device.type("q");
        EXPECT_EQ(run(), 0);
        device.beforeRead = nullptr;
        faults.armed = false;
        EXPECT_EQ(outcome.report, "");
        EXPECT_EQ(screenText(shownAt(marks.problem), 8, 20),
                  noticeText("DEMO.DAT.SAV", "DEMO.DAT"));
        EXPECT_EQ(screenText(shownAt(marks.problem), 22, 23),
                  "         Could not delete it: " + c.reason + ".\n         Any key to go on ...");
        EXPECT_EQ(textAt(shownAt(marks.goneOn), 11, 12, 24), "Do what with this file ?");
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), c.replacement.value_or(recoveryOf(Edited)));
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    }
}

TEST_F(Recovery, ARecoveryFileThatCannotBeReadIsShownOnTheNoticeAndTheProgramGoesOn) {
    const Mishap mishaps[] = {
        // clang-format off
        OpenRefused,
        {"a read that fails", FileOperation::Read, std::nullopt, "Permission denied"},
        ReplacedByADataFile,
        {"replaced by a text file", std::nullopt, std::string("shopping list\r\n"),
         "it is not a recovery file written by KAVREN"},
        // clang-format on
    };
    for (const Mishap& c : mishaps) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.DAT.SAV", recoveryOf(Edited));
        RecoveryFileFaults faults(c.failing);
        const MishapRun marks = queueMishap(device, faults, c, "r");
        device.type("e");
        const std::size_t editor = mark();
        escape();
        device.type("q");
        EXPECT_EQ(run(), 0);
        device.beforeRead = nullptr;
        faults.armed = false;
        EXPECT_EQ(outcome.report, "");
        EXPECT_EQ(screenText(shownAt(marks.problem), 8, 20),
                  noticeText("DEMO.DAT.SAV", "DEMO.DAT"));
        EXPECT_EQ(screenText(shownAt(marks.problem), 22, 23),
                  "         Could not read it: " + c.reason + ".\n         Any key to go on ...");
        EXPECT_EQ(textAt(shownAt(marks.goneOn), 11, 12, 24), "Do what with this file ?");
        // E then edits the data file itself.
        EXPECT_EQ(screenText(shownAt(editor), 1, 24),
                  headerPageText("DEMO.DAT", "Bridge", "Cost 1989", "kUSD", "0.3"));
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), c.replacement.value_or(recoveryOf(Edited)));
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
    }
}

}  // namespace
}  // namespace kavren::test
