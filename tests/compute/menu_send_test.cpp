#include "compute_fixture.h"
#include "shell/startup.h"

namespace kavren::test {
namespace {

// S in the main menu hands the typed name, upper-cased, to the computation run,
// which ends the program with exit code 0 and leaves both files.
TEST_F(ComputationRun, SendInTheMainMenuRunsTheComputation) {
    writeFile("ONE.DAT", expectedFile("ONE.DAT"));
    MenuActions actions{
        [](Console&, const std::string&) { FAIL() << "editor started"; },
        [this](Console& c, const std::string& name) { runComputation(c, clock, name); }};
    device.type("one.dat\rs");
    int exitCode = -1;
    try {
        runTitleAndMenu(console, actions);
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(device.keysLeft(), 0u);
    EXPECT_EQ(contentOf("ONE.KVL"), expectedFile("ONE.KVL"));
    EXPECT_EQ(contentOf("ONE.AGG"), expectedFile("ONE.AGG"));
    EXPECT_EQ(row(6), padded("Writing output " + marks(1)));
    EXPECT_EQ(row(8), padded("  Output summary file :   ONE.KVL  "));
    EXPECT_EQ(row(10), padded("Aggregation data file :   ONE.AGG  "));
    EXPECT_EQ(row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace kavren::test
