// The file operations of every kind of file the program writes, in the order the file layer
// sees them. What the user made (the data file, the recovery file, the data file --import
// makes) reaches the medium before it takes its place: a new file written and synced, then
// renamed, then its directory synced; a file rewritten in place first has a copy of its old
// contents written and synced, and that copy's name synced, before it is truncated, and the
// copy goes only once the file is synced. What a computation makes again from the data file
// (the report, the aggregation file, the SVG) is written whole to a new file and renamed, never
// synced. A step left out, or moved, changes a row.
#include <unistd.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/text_output.h"
#include "data/recovery_file.h"
#include "data/save_assessment.h"
#include "shell/batch_computation.h"
#include "shell/import_command.h"
#include "shell/plot_command.h"
#include "shell/run_in_memory.h"
#include "support/fault_plan.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

const std::string Demo =
    "KAVREN89.2\r\nBridge\r\nCost 1989\r\nkUSD\r\n0.3\r\n"
    "Steel\r\n10\r\n12\r\n20\r\n";

void fill(Assessment& assessment) {
    assessment.projectName = "Road";
    assessment.assessmentName = "Cost 1989";
    assessment.units = "kUSD";
    assessment.dependency = "0.3";
}

// "sync DEMO.DAT.*.tmp": the operation, and the file's name in the working directory with
// the random part of a temporary name as "*"; the directory itself is "./".
std::string stepOf(const FaultPlan::Operation& operation, const std::string& directory) {
    std::string path = operation.path;
    if (path.starts_with(directory + "/")) {
        path.erase(0, directory.size() + 1);
    }
    if (path.empty() || path == ".") {
        path = "./";
    }
    static const std::regex randomPart(R"(\.[0-9a-f]{8}\.)");
    return std::string(fileOperationName(operation.kind)) + " " +
           std::regex_replace(path, randomPart, ".*.");
}

// The steps on the file `name`, on the files beside it whose names begin with it, and on
// their directory, in order; a step repeated at once (the reads and writes of a longer
// file) counts once.
std::vector<std::string> stepsOn(const std::vector<FaultPlan::Operation>& operations,
                                 const std::string& name, const std::string& directory) {
    std::vector<std::string> steps;
    for (const FaultPlan::Operation& operation : operations) {
        const std::string step = stepOf(operation, directory);
        const std::string path = step.substr(step.find(' ') + 1);
        if ((path == "./" || path.starts_with(name)) && (steps.empty() || steps.back() != step)) {
            steps.push_back(step);
        }
    }
    return steps;
}

using SaveSteps = ProgramRun;

TEST_F(SaveSteps, EachKindOfFileIsWrittenInTheOrderOfItsKind) {
    struct Case {
        const char* what;
        std::function<void()> before;  // the files already there
        std::function<void()> write;   // the program's own writing of the file
        std::string name;              // the file written
        std::vector<std::string> steps;
    };
    FileVersion loaded;
    auto save = [&] {
        Assessment assessment;
        fill(assessment);
        EXPECT_EQ(saveAndReleaseAssessment("DEMO.DAT", assessment, loaded), SaveResult::Saved);
    };
    auto compute = [&] {
        HeldText said;
        EXPECT_EQ(computeFiles({"demo.dat"}, clock, said), 0) << said.text();
    };
    auto beforeComputing = [] {
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.KVL", "the previous report\r\n");
        writeFile("DEMO.AGG", "the previous aggregation\r\n");
    };
    // clang-format off
    // A replacement takes the replaced file's mode: set ("permissions") only where the new
    // file was made with another. Here the files have the usual mode of new files but in the
    // rows that give them one with an execute bit, which no new file is made with.
    const Case cases[] = {
        {"the data file, by replacement",
         [&] { writeFile("DEMO.DAT", Demo); loaded = currentVersion("DEMO.DAT"); }, save, "DEMO.DAT",
         {"create DEMO.DAT.*.tmp", "write DEMO.DAT.*.tmp",
          "sync DEMO.DAT.*.tmp", "close DEMO.DAT.*.tmp", "rename DEMO.DAT.*.tmp", "sync ./"}},
        {"the data file of another mode, by replacement",
         [&] {
             writeFile("DEMO.DAT", Demo);
             ASSERT_EQ(::chmod("DEMO.DAT", 0740), 0);
             loaded = currentVersion("DEMO.DAT");
         }, save, "DEMO.DAT",
         {"create DEMO.DAT.*.tmp", "permissions DEMO.DAT.*.tmp", "write DEMO.DAT.*.tmp",
          "sync DEMO.DAT.*.tmp", "close DEMO.DAT.*.tmp", "rename DEMO.DAT.*.tmp", "sync ./"}},
        {"the data file with a second name, in place",
         [&] {
             writeFile("DEMO.DAT", Demo);
             ASSERT_EQ(::link("DEMO.DAT", "SECOND.DAT"), 0);
             loaded = currentVersion("DEMO.DAT");
         }, save, "DEMO.DAT",
         {"open DEMO.DAT", "read DEMO.DAT", "close DEMO.DAT",
          "create DEMO.DAT.*.old", "write DEMO.DAT.*.old", "sync DEMO.DAT.*.old",
          "close DEMO.DAT.*.old", "sync ./",
          "create DEMO.DAT", "write DEMO.DAT", "sync DEMO.DAT", "close DEMO.DAT",
          "remove DEMO.DAT.*.old", "sync ./"}},
        {"the recovery file",
         [] { writeFile("DEMO.DAT", Demo); },
         [] {
             Assessment assessment;
             fill(assessment);
             EXPECT_EQ(writeRecoveryFile("DEMO.DAT", assessment), "DEMO.DAT.SAV");
         }, "DEMO.DAT.SAV",
         {"create DEMO.DAT.SAV", "write DEMO.DAT.SAV", "sync DEMO.DAT.SAV", "close DEMO.DAT.SAV",
          "sync ./"}},
        {"the data file of --import",
         [] { writeFile("in.csv", "name,min,mode,max\r\nSteel,10,12,20\r\n"); },
         [] {
             ImportRequest request;
             request.tableFile = "in.csv";
             request.dataFile = "demo.dat";
             HeldText said;
             EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), said), 0) << said.text();
         }, "DEMO.DAT",
         {"create DEMO.DAT.*.tmp", "write DEMO.DAT.*.tmp", "sync DEMO.DAT.*.tmp",
          "close DEMO.DAT.*.tmp", "rename DEMO.DAT.*.tmp", "sync ./"}},
        {"the report", beforeComputing, compute, "DEMO.KVL",
         {"open DEMO.KVL", "create DEMO.KVL.*.tmp",
          "write DEMO.KVL.*.tmp", "close DEMO.KVL.*.tmp", "link DEMO.KVL",
          "rename DEMO.KVL.*.tmp", "remove DEMO.KVL.previous0"}},
        {"the report of another mode",
         [&] {
             beforeComputing();
             ASSERT_EQ(::chmod("DEMO.KVL", 0700), 0);
         }, compute, "DEMO.KVL",
         {"open DEMO.KVL", "create DEMO.KVL.*.tmp", "permissions DEMO.KVL.*.tmp",
          "write DEMO.KVL.*.tmp", "close DEMO.KVL.*.tmp", "link DEMO.KVL",
          "rename DEMO.KVL.*.tmp", "remove DEMO.KVL.previous0"}},
        {"the aggregation file", beforeComputing, compute, "DEMO.AGG",
         {"open DEMO.AGG", "create DEMO.AGG.*.tmp",
          "write DEMO.AGG.*.tmp", "close DEMO.AGG.*.tmp", "rename DEMO.AGG.*.tmp"}},
        {"the SVG of --plot",
         [] { writeFile("DEMO.DAT", Demo); writeFile("demo.svg", "the previous picture\n"); },
         [&] {
             HeldText said;
             const RunInMemory computed = computeInMemory("demo.dat", said);
             ASSERT_TRUE(computed.run.has_value()) << said.text();
             EXPECT_EQ(writePlotSvgFile("demo.svg", plotDataOf(*computed.run), said), 0)
                 << said.text();
         }, "demo.svg",
         {"open demo.svg", "create demo.svg.*.tmp",
          "write demo.svg.*.tmp", "close demo.svg.*.tmp", "rename demo.svg.*.tmp"}},
    };
    // clang-format on
    const std::string directory = std::filesystem::current_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        c.before();
        FaultPlan recording;
        recording.arm();
        c.write();
        EXPECT_EQ(stepsOn(recording.seen(), c.name, directory), c.steps);
    }
}

}  // namespace
}  // namespace kavren::test
