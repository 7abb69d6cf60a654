// A signal that ends the program, once recorded, lets no command save anything more:
// --import stops reading its table and writes no data file, --plot --svg writes no SVG, and
// each ends with the signal's exit code (255 for SIGINT, 128 + the number for any other).
#include <csignal>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "base/text_output.h"
#include "shell/import_command.h"
#include "shell/plot_command.h"
#include "shell/run_in_memory.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

class CommandSignals : public ProgramRun {
  protected:
    void SetUp() override { installSignalHandlers(); }
    void TearDown() override {
        while (takePendingSignal() != 0) {
        }
        for (int signal : Signals) {
            std::signal(signal, SIG_DFL);
        }
    }
};

TEST_F(CommandSignals, ARecordedSignalLetsNothingBeSaved) {
    struct Case {
        int signal;
        int exitCode;
    };
    const Case cases[] = {{SIGTERM, 143}, {SIGINT, 255}, {SIGHUP, 129}};
    // A table that imports, longer than one block of the read.
    std::string table = "name,min,mode,max,note\n";
    for (int i = 1; i <= 900; ++i) {
        table += "Part " + std::to_string(i) + ",1,2,3," + std::string(80, 'n') + "\n";
    }
    const std::string old = "KAVREN89.2\r\nOld\r\n\r\n\r\n0.0\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        removeFilesIn(".");

        // --import, with and without a data file to replace.
        writeFile("in.csv", table);
        for (bool replacing : {false, true}) {
            SCOPED_TRACE(replacing ? "replacing" : "a new data file");
            if (replacing) {
                writeFile("OUT.DAT", old);
            }
            ImportRequest request;
            request.tableFile = "in.csv";
            request.dataFile = "OUT.DAT";
            request.replace = replacing;
            HeldText errors;
            std::raise(c.signal);
            EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), c.exitCode);
            EXPECT_EQ(errors.text(), "");
            EXPECT_EQ(filesIn("."), replacing ? (std::set<std::string>{"OUT.DAT", "in.csv"})
                                              : std::set<std::string>{"in.csv"});
            if (replacing) {
                EXPECT_EQ(contentOf("OUT.DAT"), old);
            }
            while (takePendingSignal() != 0) {
            }
        }

        // --plot --svg: the signal comes once the pictures are computed.
        removeFilesIn(".");
        writeFile("DEMO.DAT", "KAVREN89.2\r\nP\r\nA\r\nU\r\n0.5\r\nSteel\r\n0\r\n5\r\n10\r\n");
        HeldText errors;
        const RunInMemory computed = computeInMemory("demo.dat", errors);
        ASSERT_TRUE(computed.run.has_value()) << errors.text();
        const PlotData data = plotDataOf(*computed.run);
        std::raise(c.signal);
        try {
            writePlotSvgFile("demo.svg", data, errors);
            ADD_FAILURE() << "the SVG was written";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, c.exitCode);
        }
        EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
        while (takePendingSignal() != 0) {
        }
    }
}

}  // namespace
}  // namespace kavren::test
