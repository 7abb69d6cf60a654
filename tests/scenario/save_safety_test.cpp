// X and S in the leave menu never lose what is on disk: another program's changes since the
// file was loaded are not saved over in silence, and a signal that comes in the middle of a
// save is acted on once the save is done.
#include <csignal>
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

}  // namespace
}  // namespace kavren::test
