#include "editor/run_editor.h"

#include <string>

#include "base/program_end.h"
#include "editor/editor_fixture.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

class RunEditor : public InTemporaryDirectory {
  protected:
    // The exit code the editor ended with.
    int runWith(GraphicsPreparation prepare) {
        try {
            runEditor(console, "DEMO.DAT", prepare);
        } catch (const ProgramEnd& end) {
            return end.exitCode;
        }
        ADD_FAILURE() << "the editor returned";
        return -1;
    }

    ScriptedDevice device;
    Console console{device};
};

TEST_F(RunEditor, GraphicsThatCannotBePreparedEndTheEditorBeforeAnythingIsLoaded) {
    // A file the editor would refuse: the refusal does not come, since nothing is loaded.
    std::string bytes = "KAVREN89.2\r\nP\r\nA\r\nU\r\n0\r\n";
    for (int k = 0; k < 993; ++k) {
        bytes += "c\r\n1\r\n2\r\n3\r\n";
    }
    writeBytes("DEMO.DAT", bytes);
    console.moveCursor(1, 5);
    console.write("what the main menu showed");
    EXPECT_EQ(runWith([](GraphicsScreen&) { return false; }), 0);
    EXPECT_EQ(screenText(console.screen()), "Error registering driver" + std::string(24, '\n'));
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(readBytes("DEMO.DAT"), bytes);
}

TEST_F(RunEditor, PreparedGraphicsLeadToTheHeaderPage) {
    bool prepared = false;
    static bool* seen = nullptr;
    seen = &prepared;
    try {
        runWith([](GraphicsScreen& screen) {
            *seen = screen.prepare();
            return true;
        });
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(prepared);
    EXPECT_TRUE(console.graphics().prepared());
    EXPECT_EQ(textAt(console.screen(), 1, 1, 31), "  Editing file :  \xdb\xdb   DEMO.DAT");
    EXPECT_EQ(textAt(console.screen(), 1, 6, 18), "   Project name   ");
}

}  // namespace
}  // namespace kavren::test
