// X and S in the leave menu never lose what is on disk: another program's changes since the
// file was loaded are not saved over in silence, and a signal that comes in the middle of a
// save is acted on once the save is done.
#include <csignal>
#include <cstdio>
#include <string>

#include "base/program_signals.h"
#include "editing_fixture.h"
#include "support/fault_plan.h"

namespace kavren::test {
namespace {

const std::string Demo =
    dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
const std::string Edited =
    dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});

// Records `signal` as its handler would, just before the first file operation of `kind` on a
// path that ends with `suffix`; every operation goes ahead.
class SignalDuring : public FileFaults {
  public:
    SignalDuring(FileOperation kind, std::string suffix, int signal)
        : kind_(kind), suffix_(std::move(suffix)), signal_(signal) {
        installSignalHandlers();
        setFileFaults(this);
    }
    ~SignalDuring() override {
        setFileFaults(nullptr);
        takePendingSignal();
        std::signal(signal_, SIG_DFL);
    }

    int before(FileOperation operation, std::string_view path) override {
        if (!sent_ && operation == kind_ && path.ends_with(suffix_)) {
            sent_ = true;
            std::raise(signal_);
        }
        return 0;
    }
    bool sent() const { return sent_; }

  private:
    FileOperation kind_;
    std::string suffix_;
    int signal_;
    bool sent_ = false;
};

using SignalDuringSave = Editing;

TEST_F(SignalDuringSave, TheSaveCompletesAndTheProgramEndsAsTheSignalAsks) {
    struct Case {
        const char* what;
        FileOperation operation;
        const char* suffix;  // of the path the operation works on
        char key;            // X, or S (which computes only when no signal came)
        int signal;
        int exitCode;
    };
    // clang-format off
    const Case cases[] = {
        {"SIGTERM while the new file is synced, X", FileOperation::Sync, ".tmp", 'x', SIGTERM, 143},
        {"SIGTERM while it is renamed, X", FileOperation::Rename, ".tmp", 'x', SIGTERM, 143},
        {"SIGHUP while it is renamed, S", FileOperation::Rename, ".tmp", 's', SIGHUP, 129},
        {"SIGINT while it is synced, X", FileOperation::Sync, ".tmp", 'x', SIGINT, 255},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type("Road\r");
        escape();
        device.type(std::string(1, c.key));
        SignalDuring signal(c.operation, c.suffix, c.signal);
        EXPECT_EQ(run(), c.exitCode);
        EXPECT_TRUE(signal.sent());
        EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
        // Saved: nothing to keep in a recovery file, and no computation was started.
        EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
    }
}

// What another program leaves in DEMO.DAT: written beside it and renamed over it, as a
// second editor saves.
const std::string Theirs =
    dataFile({"KAVREN89.2", "Beta", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});

void saveAsAnotherProgram(const std::string& name, const std::string& bytes) {
    writeBytes("other.tmp", bytes);
    ASSERT_EQ(std::rename("other.tmp", name.c_str()), 0);
}

// Rows 21 to 23 of the leave menu after a save that found another program's change.
std::string changedRows(const std::string& name, const std::string& since) {
    return "                   " + name + " was " + since + " by another program\n" +
           "                   since " + (since == "changed" ? "it was loaded" : "editing began") +
           ". X or S again saves over it.\n                            File not saved - edits kept";
}

class ChangedOnDisk : public Editing {
  protected:
    // DEMO.DAT edited; another program saves it while the leave menu waits; then the two
    // keys. Checks what the first save shows and that the second saves over theirs.
    void saveTwice(char firstKey, char secondKey) {
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type("Road\r");
        escape();
        const std::size_t menu = mark();
        device.type(std::string(1, firstKey));
        const std::size_t afterFirst = mark();
        device.type(std::string(1, secondKey));
        std::string betweenSaves;
        device.beforeRead = [&] {
            if (device.screensAtRead.size() - 1 == menu) {
                saveAsAnotherProgram("DEMO.DAT", Theirs);
            } else if (device.screensAtRead.size() - 1 == afterFirst) {
                betweenSaves = contentOf("DEMO.DAT");
            }
        };
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(betweenSaves, Theirs);
        EXPECT_EQ(screenText(shownAt(afterFirst), 21, 23), changedRows("DEMO.DAT", "changed"));
        EXPECT_EQ(cursorOf(shownAt(afterFirst)), LeaveMenuPlace);
        EXPECT_EQ(device.beeps(), 1);
        EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
        const std::set<std::string> files =
            secondKey == 's' ? std::set<std::string>{"DEMO.AGG", "DEMO.DAT", "DEMO.KVL"}
                             : std::set<std::string>{"DEMO.DAT"};
        EXPECT_EQ(filesIn("."), files);
    }
};

TEST_F(ChangedOnDisk, XSaysSoAndKeepsTheirsAndXAgainSavesOverIt) {
    saveTwice('x', 'x');
}

TEST_F(ChangedOnDisk, SSaysSoWithoutComputingAndXAgainSavesOverIt) {
    saveTwice('s', 'x');
}

TEST_F(ChangedOnDisk, XSaysSoAndSAgainSavesOverItAndComputes) {
    saveTwice('x', 's');
}

// A file of the name of a new assessment, made while it was edited, is not saved over at
// once either; Q then leaves it as the other program made it.
TEST_F(ChangedOnDisk, AFileMadeWhileANewAssessmentIsEditedIsKeptUntilTheSecondSave) {
    device.type("new.dat\ry");
    device.type("Road\r");
    escape();
    const std::size_t menu = mark();
    device.type("x");
    const std::size_t afterX = mark();
    device.type("q");
    device.beforeRead = [&] {
        if (device.screensAtRead.size() - 1 == menu) {
            saveAsAnotherProgram("new.dat", Theirs);
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(screenText(shownAt(afterX), 21, 23), changedRows("NEW.DAT", "made"));
    EXPECT_EQ(contentOf("new.dat"), Theirs);
    EXPECT_EQ(filesIn("."), std::set<std::string>{"new.dat"});
}

}  // namespace
}  // namespace kavren::test
