// kavren --compute against S in the main menu: for the same data file and the same name,
// the same files byte for byte, the same exit code, and on standard error the lines of
// what the screen shows.
#include "shell/batch_computation.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "base/program_signals.h"
#include "base/text_output.h"
#include "compute/line_display.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

std::string golden(const std::string& name) {
    return readBytes(std::string(KAVREN_TESTS_DIR) + "/compute/data/" + name);
}

// Each component takes four lines, its name and three numbers, after a heading of five lines. With
// a count of 993 the file is one component past the limit of 992.
std::string pointComponents(int count) {
    std::string text = "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\n";
    for (int i = 1; i <= count; ++i) {
        text += "Item " + std::to_string(i) + "\r\n1\r\n2\r\n3\r\n";
    }
    return text;
}

// The comma in 1,5 makes the first number of the component unreadable, so the computation has
// already begun when error 106 arises.
const std::string BadNumber = "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nPart\r\n1,5\r\n2\r\n3\r\n";

// What a directory holds: each file's bytes, each link's target.
using Snapshot = std::map<std::string, std::string>;

// Links are recorded by their target and not followed. That shows a link replaced by a plain file
// as a difference, and it lets a link whose target does not exist, such as T.AGG to T.KVL below,
// be recorded at all.
Snapshot snapshot() {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_symlink() ? "link to " + fs::read_symlink(entry.path()).string()
                                         : readBytes(name);
    }
    return files;
}

struct Layout {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> links;  // name, target
};

// Empties the current directory first, so a run starts from exactly this layout and finds nothing
// of the run before. The links may point to names that do not exist.
void lay(const Layout& layout) {
    emptyDirectory(".");
    for (const auto& [name, bytes] : layout.files) {
        writeBytes(name, bytes);
    }
    for (const auto& [name, target] : layout.links) {
        fs::create_symlink(target, name);
    }
}

// Ends each text with a newline, the last one too, so the result can be compared with the whole of
// what a run wrote on standard error.
std::string lines(std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text + "\n";
    }
    return joined;
}

class BatchComputation : public ProgramRun {
  protected:
    // The errors are cleared before each call, so a test that computes several times compares the
    // lines of the latest call only.
    int compute(const std::vector<std::string>& names) {
        errors.clear();
        return computeFiles(names, clock, errors);
    }

    HeldText errors;
};

// Each case is laid out twice and computed once by each way. The menu run's files serve as the
// expected value for the batch run, while the exit code and the error lines are also held to what
// the table says.
TEST_F(BatchComputation, WritesWhatTheMenusSendWritesAndSaysWhatTheScreenShows) {
    struct Case {
        std::string description;
        Layout layout;
        std::string name;  // typed at the title screen, given to --compute
        int exitCode;
        std::string errors;
    };
    // An output that already exists makes the snapshots tell whether a run replaced it, removed it
    // or let it stand. The two ways must agree on that too.
    const std::string earlier = "output of an earlier run\r\n";
    // The cases of 39 and 40 characters turn on output names being cut to 40 characters. After 39
    // characters only the point of .KVL or .AGG still fits, so both names become the same; after
    // 40 nothing fits, and both equal the data file's name.
    const Case cases[] = {
        {"several components",
         {{{"TWELVE.DAT", golden("TWELVE.DAT")}, {"TWELVE.KVL", earlier}}, {}},
         "TWELVE.DAT",
         0,
         lines({"Computing TWELVE.DAT", "  Output summary file : TWELVE.KVL",
                "Aggregation data file : TWELVE.AGG"})},
        {"no components",
         {{{"NONE.DAT", golden("NONE.DAT")}, {"NONE.AGG", earlier}}, {}},
         "NONE.DAT",
         0,
         lines({"Computing NONE.DAT", "*** No Components ***"})},
        {"more than 992 components",
         {{{"HUGE.DAT", pointComponents(993)}, {"HUGE.KVL", earlier}}, {}},
         "HUGE.DAT",
         1,
         lines({"Computing HUGE.DAT", "*** More than 992 components ***",
                "KAVREN computes at most 992 components; no file was written."})},
        {"a bad number",
         {{{"BAD.DAT", BadNumber}, {"BAD.AGG", earlier}}, {}},
         "BAD.DAT",
         106,
         lines({"Computing BAD.DAT", "Runtime error 106 at readNumber.", "not a number: 1,5"})},
        {"an output name that is the data file's",
         {{{"PLAN.KVL", golden("ONE.DAT")}, {"PLAN.AGG", earlier}}, {}},
         "PLAN.KVL",
         1,
         lines({"Computing PLAN.KVL", "*** Output file names not usable ***",
                "  Output summary file : PLAN.KVL", "Aggregation data file : PLAN.AGG",
                "They must differ from each other and from the data file.",
                "Rename the data file; no file was written."})},
        {"two output names that are one file",
         {{{"T.DAT", golden("ONE.DAT")}}, {{"T.AGG", "T.KVL"}}},
         "T.DAT",
         1,
         lines({"Computing T.DAT", "*** Output file names not usable ***",
                "  Output summary file : T.KVL", "Aggregation data file : T.AGG",
                "They must differ from each other and from the data file.",
                "Rename the data file; no file was written."})},
        {"a name of 39 characters without a point: the two output names are one",
         {{{std::string(39, 'N'), golden("ONE.DAT")}}, {}},
         std::string(39, 'N'),
         1,
         lines({"Computing " + std::string(39, 'N'), "*** Output file names not usable ***",
                "  Output summary file : " + std::string(39, 'N') + ".",
                "Aggregation data file : " + std::string(39, 'N') + ".",
                "They must differ from each other and from the data file.",
                "Rename the data file; no file was written."})},
        {"a name of 40 characters without a point: the output names are the data file's",
         {{{std::string(40, 'F'), golden("ONE.DAT")}}, {}},
         std::string(40, 'F'),
         1,
         lines({"Computing " + std::string(40, 'F'), "*** Output file names not usable ***",
                "  Output summary file : " + std::string(40, 'F'),
                "Aggregation data file : " + std::string(40, 'F'),
                "They must differ from each other and from the data file.",
                "Rename the data file; no file was written."})},
        {"a name given in lower case",
         {{{"one.dat", golden("ONE.DAT")}, {"one.kvl", earlier}}, {}},
         "one.dat",
         0,
         lines({"Computing ONE.DAT", "  Output summary file : ONE.KVL",
                "Aggregation data file : ONE.AGG"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        lay(c.layout);
        // The carriage return ends the name at the title screen, and the s is then the key pressed
        // in the main menu.
        device.type(c.name + "\rs");
        // The code is optional: a run that gives none compares unequal to any exit code in the
        // table, so it fails the check below.
        const std::optional<int> menuCode = run();
        const Snapshot menuFiles = snapshot();

        // The menu run may have written or replaced files, so the layout is made afresh. The
        // snapshot above had to be taken before this, as lay empties the directory.
        lay(c.layout);
        const int batchCode = compute({c.name});
        EXPECT_EQ(snapshot(), menuFiles);
        EXPECT_EQ(menuCode, c.exitCode);
        EXPECT_EQ(batchCode, c.exitCode);
        EXPECT_EQ(errors.text(), c.errors);
        // The run-time error report is the one printed below the last screen.
        if (!outcome.report.empty()) {
            EXPECT_NE(errors.text().find(outcome.report), std::string::npos) << outcome.report;
        }
    }
}

// An output name that reaches a FIFO or a device is refused before anything is written,
// by S in the main menu and by --compute alike: the node stays what it was.
TEST_F(BatchComputation, AnOutputNameThatIsNotAFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* description;
        const char* node;  // a FIFO, or with root a device like /dev/null, made here
        bool device;
        const char* link;  // "" or an output name that is a link to the node
    };
    // clang-format off
    const Case cases[] = {
        {"a FIFO as the aggregation file", "T.AGG", false, ""},
        {"a link to a FIFO as the report", "pipe", false, "T.KVL"},
        {"a device as the report", "T.KVL", true, ""},
        {"a link to a device as the aggregation file", "null", true, "T.AGG"},
    };
    // clang-format on
    const std::string refusal =
        lines({"Computing T.DAT", "*** Output file names not usable ***",
               "  Output summary file : T.KVL", "Aggregation data file : T.AGG",
               "One is a device or a FIFO, not a file; it is left alone.",
               "Rename the data file or remove that name; no file was written."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The layout and the node are made anew for both ways, so a node spoiled by the menu run
        // cannot pass or fail the batch run.
        for (bool batch : {false, true}) {
            SCOPED_TRACE(batch ? "--compute" : "S in the main menu");
            lay({{{"T.DAT", golden("ONE.DAT")}}, {}});
            if (c.device) {
                // Without the right to make devices, this round is skipped and not failed; the
                // FIFO cases still run for any user.
                if (::mknod(c.node, S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
                    continue;  // only root makes device nodes
                }
            } else {
                // Opening a FIFO for writing ordinarily waits until someone reads from it. A
                // refusal that came too late could therefore show as a test that hangs, not as a
                // failed comparison.
                ASSERT_EQ(::mkfifo(c.node, 0666), 0);
            }
            if (*c.link != '\0') {
                fs::create_symlink(c.node, c.link);
            }
            if (batch) {
                EXPECT_EQ(compute({"T.DAT"}), 1);
                EXPECT_EQ(errors.text(), refusal);
            } else {
                device.type("t.dat\rs");
                EXPECT_EQ(run(), 1);
                EXPECT_NE(shown().find("*** Output file names not usable ***"), std::string::npos);
                EXPECT_NE(shown().find("One is a device or a FIFO"), std::string::npos) << shown();
            }
            // symlink_status looks at the name itself without following a link, so a node replaced
            // by a link or by a plain file is noticed.
            const fs::file_status node = fs::symlink_status(c.node);
            EXPECT_EQ(node.type(), c.device ? fs::file_type::character : fs::file_type::fifo);
            // Only the names are gathered here, not a snapshot: snapshot reads the bytes of what
            // is not a link, and reading a FIFO can wait for a writer. Equal sets mean that
            // neither an output nor any other file was left behind.
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(".")) {
                names.insert(entry.path().filename().string());
            }
            std::set<std::string> expected{"T.DAT", c.node};
            if (*c.link != '\0') {
                expected.insert(c.link);
            }
            EXPECT_EQ(names, expected);
        }
    }
}

// A name may hold any byte; the lines show those that would act on the terminal as \xNN,
// as the run-time error's detail does.
TEST_F(BatchComputation, NamesAreShownWithTheirUnprintableBytesWrittenOut) {
    lay({{{"A\nB.DAT", golden("ONE.DAT")}, {"C\x1b[2J.DAT", "not a data file\r\n"}}, {}});
    // The three names take three ways through the program: the first is computed, the second is
    // opened but is no data file, and the third does not exist. Each way writes the name in a
    // message of its own, so each has to spell out the bytes.
    EXPECT_EQ(compute({"a\nb.dat", "c\x1b[2j.dat", "d\r.dat"}), 1);
    EXPECT_EQ(errors.text(),
              lines({"Computing A\\x0AB.DAT", "  Output summary file : A\\x0AB.KVL",
                     "Aggregation data file : A\\x0AB.AGG",
                     "C\\x1B[2J.DAT: not a valid KAVREN data file; or its version number is not "
                     "compatible with the present release of KAVREN.",
                     "D\\x0D.DAT: cannot be opened: No such file or directory"}));
}

TEST_F(BatchComputation, AFailingFileDoesNotStopTheOthers) {
    lay({{{"one.dat", golden("ONE.DAT")},
          {"BAD.DAT", BadNumber},
          {"TEXT.DAT", "not a data file\r\n"},
          {"THIRTEEN.DAT", golden("THIRTEEN.DAT")}},
         {}});
    // One character more than the 40 that a data file name may have.
    const std::string longName(41, 'L');
    // The failures stand between two good files, so thirteen.dat shows that the run goes on past
    // them all. The result is 106 because BAD.DAT fails first; the later failures, which would
    // give 1 by themselves, do not change it.
    EXPECT_EQ(
        compute({"one.dat", "bad.dat", "MISSING.DAT", "TEXT.DAT", longName, "", "thirteen.dat"}),
        106);
    EXPECT_EQ(
        errors.text(),
        lines({"Computing ONE.DAT", "  Output summary file : ONE.KVL",
               "Aggregation data file : ONE.AGG", "Computing BAD.DAT",
               "Runtime error 106 at readNumber.", "not a number: 1,5",
               "MISSING.DAT: cannot be opened: No such file or directory",
               "TEXT.DAT: not a valid KAVREN data file; or its version number is not "
               "compatible with the present release of KAVREN.",
               longName + ": a data file name has at most 40 characters",
               "kavren: an empty data file name", "Computing THIRTEEN.DAT",
               "  Output summary file : THIRTEEN.KVL", "Aggregation data file : THIRTEEN.AGG"}));
    const Snapshot files = snapshot();
    EXPECT_EQ(files.at("ONE.KVL"), golden("ONE.KVL"));
    EXPECT_EQ(files.at("ONE.AGG"), golden("ONE.AGG"));
    EXPECT_EQ(files.at("THIRTEEN.KVL"), golden("THIRTEEN.KVL"));
    EXPECT_EQ(files.at("THIRTEEN.AGG"), golden("THIRTEEN.AGG"));
    EXPECT_EQ(files.size(), 8u);  // the four data files and the two pairs of outputs

    // The first failure decides, whatever comes after it.
    EXPECT_EQ(compute({"ONE.DAT", "TEXT.DAT", "BAD.DAT"}), 1);
    // The file was laid as one.dat and is found as ONE.DAT here, while the first call gave bad.dat
    // for BAD.DAT: the letter case of a given name need not match the file's.
    EXPECT_EQ(compute({"ONE.DAT", "THIRTEEN.DAT"}), 0);
}

// An output that records a signal, as its handler would, when a text goes past.
class SignallingOutput : public TextOutput {
  public:
    SignallingOutput(std::string trigger, int signal)
        : trigger_(std::move(trigger)), signal_(signal) {}

    // The trigger is sought in all the text so far, so it is found even when it arrives in pieces.
    // As it then stays in the text, raised_ keeps later calls from raising the signal again.
    // std::raise returns only after the handler has run, so the signal is already recorded when
    // put returns.
    void put(std::string_view text) override {
        text_.append(text);
        if (text_.find(trigger_) != std::string::npos && !raised_) {
            raised_ = true;
            std::raise(signal_);
        }
    }
    int flush() override { return 0; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::string trigger_;
    int signal_;
    bool raised_ = false;
};

// The signal arrives with the line that announces B.DAT: A.DAT is finished by then, B.DAT is in
// hand and C.DAT has not been begun. The three files check what each of these states leaves
// behind.
TEST_F(BatchComputation, ASignalEndsTheRunAtOnceWithoutAnOutputOfTheFileInHand) {
    struct Case {
        int signal;
        int exitCode;
    };
    installSignalHandlers();
    // SIGTERM gives 128 + 15 = 143, but SIGINT does not follow that sum and gives 255.
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 255}}) {
        SCOPED_TRACE(c.signal);
        lay({{{"A.DAT", golden("ONE.DAT")},
              {"B.DAT", golden("MANY37.DAT")},
              {"B.KVL", "earlier report"},
              {"C.DAT", golden("ONE.DAT")}},
             {}});
        SignallingOutput out("Computing B.DAT", c.signal);
        EXPECT_EQ(computeFiles({"A.DAT", "B.DAT", "C.DAT"}, clock, out), c.exitCode);
        // The signal is still held when computeFiles returns. It is taken here, before the next
        // round, which needs A.DAT computed in full.
        EXPECT_EQ(takePendingSignal(), c.signal);
        const Snapshot files = snapshot();
        EXPECT_EQ(files.at("B.KVL"), "earlier report");
        // Four files were laid, B.KVL among them, and A.DAT adds its report and its aggregation
        // file: 4 + 2 = 6. An aggregation file for B.DAT would make seven.
        EXPECT_EQ(files.size(), 6u) << "only A.DAT's outputs were written";
        EXPECT_EQ(files.count("A.AGG"), 1u);
        EXPECT_EQ(out.text().find("C.DAT"), std::string::npos);
    }
    // The handlers belong to the whole process, so the default actions are put back for the tests
    // that follow.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// A signal that comes while a line of gigabytes is read ends the run in the middle of the
// line: the bad number after it is never reached.
TEST_F(BatchComputation, ASignalEndsTheRunInTheMiddleOfALongLine) {
    installSignalHandlers();
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        lay({});
        // The long line stands where the other data files have P, and the x stands where they have
        // 0.5. A run that read on to the x would meet a bad number and have more to report than
        // the one line expected below.
        writeSparseFile("LONG.DAT", "KAVREN89.2\r\n", FourGigabytes, "\r\nA\r\nU\r\nx\r\n");
        SignallingOutput out("Computing LONG.DAT", signal);
        EXPECT_EQ(computeFiles({"LONG.DAT"}, clock, out), exitCodeForSignal(signal));
        EXPECT_EQ(takePendingSignal(), signal);
        EXPECT_EQ(out.text(), "Computing LONG.DAT\n");
        // Counts the directory's entries: LONG.DAT alone makes one.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
            << "no output written";
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace kavren::test
