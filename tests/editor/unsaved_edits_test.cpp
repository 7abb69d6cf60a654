#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "editor/unsaved_edits.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

std::unique_ptr<Assessment> demoAssessment() {
    auto assessment = std::make_unique<Assessment>();
    assessment->projectName = "Road";
    assessment->dependency = "0.5";
    assessment->components[0] = std::make_unique<Component>();
    assessment->components[0]->name = "Steel";
    assessment->components[0]->maximum = "3";
    return assessment;
}

// What counts as pending: a change against the loaded assessment, compared as data files,
// until the assessment is saved.
TEST(UnsavedEdits, PendingUntilSaved) {
    // clang-format off
    struct Case {
        const char* description;
        std::function<void(Assessment&)> edit;
        bool saved;
        bool pending;
    };
    const Case cases[] = {
        {"nothing changed", [](Assessment&) {}, false, false},
        {"a header field changed", [](Assessment& a) { a.units = "k$"; }, false, true},
        {"a field typed back", [](Assessment& a) { a.projectName = "Rail"; a.projectName = "Road"; }, false, false},
        {"a component moved to another slot (the same file)",
         [](Assessment& a) { a.components[5] = std::move(a.components[0]); }, false, false},
        {"a component added", [](Assessment& a) {
             a.components[1] = std::make_unique<Component>(); a.components[1]->name = "Sand"; }, false, true},
        {"changed, then saved", [](Assessment& a) { a.units = "k$"; }, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto loaded = demoAssessment();
        UnsavedEdits edits(*loaded);
        auto current = demoAssessment();
        c.edit(*current);
        if (c.saved) {
            edits.saved();
        }
        EXPECT_EQ(edits.pendingIn(*current), c.pending);
    }
}

// A sudden end writes a recovery file only for a signal that finds edits pending: never once
// the assessment was saved (the computation that follows S may still be ended by a signal),
// never for an orderly end.
TEST(UnsavedEdits, ASuddenEndKeepsOnlyWhatIsPending) {
    // clang-format off
    struct Case { const char* description; int exitCode; bool saved; bool kept; };
    const Case cases[] = {
        {"SIGTERM with edits pending", 143, false, true},
        {"SIGHUP with edits pending", 129, false, true},
        {"SIGTERM after a save", 143, true, false},
        {"an orderly end", 0, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TempDir dir;
        const std::string dataFile = dir.file("DEMO.DAT");
        const auto loaded = demoAssessment();
        UnsavedEdits edits(*loaded);
        auto current = demoAssessment();
        current->units = "k$";
        if (c.saved) {
            edits.saved();
        }
        const ProgramEnd end = keepUnsavedEdits(ProgramEnd{c.exitCode}, edits, *current, dataFile);
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(!end.note.empty(), c.kept) << end.note;
        EXPECT_EQ(dir.entries().empty(), !c.kept);
    }
}

}  // namespace
}  // namespace kavren::test
