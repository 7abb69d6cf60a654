#include <csignal>
#include <cstring>
#include <string>

#include "editing_fixture.h"
#include "support/fault_plan.h"

namespace kavren::test {
namespace {

// Every file operation of a save, of a computation run and of writing a recovery file is
// made to fail in turn: the failure is reported with the system's code, and nothing that was
// on disk before is changed or lost; no temporary file is left.
using InjectedFaults = Editing;

const std::string Demo =
    dataFile({"KAVREN89.2", "Bridge", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
const std::string Edited =
    dataFile({"KAVREN89.2", "Road", "Cost 1989", "kUSD", "0.3", "Steel", "10", "12", "20"});
const std::string OldReport = "the previous report\r\n";
const std::string OldAggregation = "the previous aggregation\r\n";

std::string runtimeErrorLine(int code, const std::string& location) {
    return "Runtime error " + std::to_string(code) + " at " + location + ".";
}

// Arms `plan` when the script is down to its last `keys` keys: the operations that follow
// the key before them are the ones counted.
void armBefore(WatchingDevice& device, FaultPlan& plan, std::size_t keys) {
    device.beforeRead = [&device, &plan, keys] {
        if (device.keysLeft() == keys) {
            plan.arm();
        }
    };
}

// Whether the operation only makes a new name durable (that of a finished rename, of a new
// file): its failure cannot undo it. A directory is named with its final slash, the current
// one as ".".
bool syncsTheDirectory(const FaultPlan::Operation& operation) {
    return operation.kind == FileOperation::Sync &&
           (operation.path == "." || operation.path.back() == '/');
}

class SaveFaults : public InjectedFaults {
  protected:
    // Edits DEMO.DAT, saves with X, then a SIGTERM, with `plan` armed for the save.
    std::optional<int> runSave(FaultPlan& plan) {
        while (device.keysLeft() > 0) {  // what an earlier run left unread
            try {
                device.ScriptedDevice::readKey();
            } catch (const ProgramEnd&) {
            }
        }
        device.screensAtRead.clear();
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type("Road\r");
        escape();
        device.type("x");
        signalKey = mark();
        device.sendSignal(SIGTERM);
        armBefore(device, plan, 2);
        return run();
    }

    std::size_t signalKey = 0;
};

TEST_F(SaveFaults, EachFailingOperationOfASaveIsReportedAndLosesNothing) {
    std::vector<FaultPlan::Operation> operations;
    {
        FaultPlan counting;
        ASSERT_EQ(runSave(counting), 0);
        operations = counting.seen();
        EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
    }
    ASSERT_GE(operations.size(), 5u);  // create, write, sync, close, rename at least
    failEachInTurn(operations, [&](const FaultPlan::Operation& operation, FaultPlan& plan) {
        removeFilesIn(".");
        device.beforeRead = nullptr;
        const std::optional<int> code = runSave(plan);
        if (syncsTheDirectory(operation)) {
            EXPECT_EQ(code, 0);  // the new file is in place: the save has succeeded
            EXPECT_EQ(contentOf("DEMO.DAT"), Edited);
            EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
            return;
        }
        // The leave menu reported the failure and waited; the signal then kept the edits.
        const int fault = faultCodeOf(operation.kind);
        EXPECT_EQ(code, 128 + SIGTERM);
        const std::string reported = runtimeErrorLine(fault, "saveAssessment");
        EXPECT_EQ(textAt(shownAt(signalKey), 20, 21, static_cast<int>(reported.size())), reported);
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.DAT.SAV"}));
        EXPECT_FALSE(device.graphicsShown());
    });
}

class ComputationFaults : public InjectedFaults {
  protected:
    // The main menu's S on DEMO.DAT beside earlier outputs, with `plan` armed for the run.
    std::optional<int> runComputation(FaultPlan& plan) {
        writeFile("DEMO.DAT", Demo);
        writeFile("DEMO.KVL", OldReport);
        writeFile("DEMO.AGG", OldAggregation);
        device.type("demo.dat\rs");
        armBefore(device, plan, 1);
        return run();
    }
};

TEST_F(ComputationFaults, EachFailingOperationOfARunIsReportedAndLeavesThePreviousOutputs) {
    std::vector<FaultPlan::Operation> operations;
    std::string report, aggregation;
    {
        FaultPlan counting;
        ASSERT_EQ(runComputation(counting), 0);
        operations = counting.seen();
        report = contentOf("DEMO.KVL");
        aggregation = contentOf("DEMO.AGG");
        ASSERT_NE(report, OldReport);
    }
    ASSERT_GE(operations.size(), 8u);
    failEachInTurn(operations, [&](const FaultPlan::Operation& operation, FaultPlan& plan) {
        device.beforeRead = nullptr;
        const std::optional<int> code = runComputation(plan);
        const int fault = faultCodeOf(operation.kind);
        const std::set<std::string> files{"DEMO.DAT", "DEMO.KVL", "DEMO.AGG"};
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        if (operation.kind == FileOperation::Link || operation.kind == FileOperation::Remove) {
            // Keeping the previous report aside is a safety net only, and so is letting it go
            // once both outputs are in place: the run succeeds. A copy that cannot be
            // removed stays, under a name of its own.
            EXPECT_EQ(code, 0);
            EXPECT_EQ(contentOf("DEMO.KVL"), report);
            EXPECT_EQ(contentOf("DEMO.AGG"), aggregation);
            for (const std::string& name : filesIn(".")) {
                if (!files.contains(name)) {
                    EXPECT_EQ(contentOf(name), OldReport) << name;
                    std::remove(name.c_str());
                }
            }
            return;
        }
        EXPECT_EQ(filesIn("."), files);
        EXPECT_EQ(code, fault);
        EXPECT_EQ(outcome.report.rfind("Runtime error " + std::to_string(fault) + " at ", 0), 0u)
            << outcome.report;
        EXPECT_EQ(contentOf("DEMO.KVL"), OldReport);
        EXPECT_EQ(contentOf("DEMO.AGG"), OldAggregation);
        EXPECT_FALSE(device.graphicsShown());
    });
}

class RecoveryFaults : public InjectedFaults {
  protected:
    // Edits DEMO.DAT; a SIGTERM then, with `plan` armed for writing the recovery file.
    std::optional<int> runSignal(FaultPlan& plan) {
        writeFile("DEMO.DAT", Demo);
        openExisting("demo.dat");
        device.type("Road\r");
        device.sendSignal(SIGTERM);
        armBefore(device, plan, 1);
        return run();
    }
};

TEST_F(RecoveryFaults, EachFailingOperationOfWritingTheRecoveryFileIsReported) {
    std::vector<FaultPlan::Operation> operations;
    {
        FaultPlan counting;
        ASSERT_EQ(runSignal(counting), 128 + SIGTERM);
        operations = counting.seen();
        EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
    }
    ASSERT_EQ(operations.size(), 5u);  // create, write, sync, close, sync the directory
    failEachInTurn(operations, [&](const FaultPlan::Operation& operation, FaultPlan& plan) {
        removeFilesIn(".");
        device.beforeRead = nullptr;
        if (syncsTheDirectory(operation)) {
            // The recovery file is whole: the edits are kept all the same.
            EXPECT_EQ(runSignal(plan), 128 + SIGTERM);
            EXPECT_EQ(contentOf("DEMO.DAT.SAV"), recoveryOf(Edited));
            EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT", "DEMO.DAT.SAV"}));
            return;
        }
        const int fault = faultCodeOf(operation.kind);
        EXPECT_EQ(runSignal(plan), fault);
        EXPECT_EQ(outcome.report, runtimeErrorLine(fault, "writeRecoveryFile") + "\n" +
                                      std::strerror(fault) + ": DEMO.DAT.SAV\n");
        EXPECT_EQ(contentOf("DEMO.DAT"), Demo);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"DEMO.DAT"}));
        EXPECT_FALSE(device.graphicsShown());
    });
}

}  // namespace
}  // namespace kavren::test
