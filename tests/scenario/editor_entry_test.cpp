#include <string>

#include "data/assessment.h"
#include "editor/run_editor.h"
#include "startup_fixture.h"

namespace kavren::test {
namespace {

std::string dataFileWith(int components) {
    std::string bytes = ValidFile;
    for (int k = 1; k <= components; ++k) {
        bytes += "Part " + std::to_string(k) + "\r\n1\r\n2\r\n3\r\n";
    }
    return bytes;
}

class EditorEntry : public InTemporaryDirectory {
  protected:
    int runEditorOn(const std::string& name) {
        try {
            runEditor(console, name);
        } catch (const ProgramEnd& end) {
            return end.exitCode;
        }
        ADD_FAILURE() << "the editor returned";
        return -1;
    }
    ScriptedDevice device;
    Console console{device};
};

TEST_F(EditorEntry, RefusesAFileWithMoreComponentsThanItCanKeep) {
    const std::string bytes = dataFileWith(MaxComponents + 1);
    writeBytes("BIG.DAT", bytes);
    EXPECT_EQ(runEditorOn("BIG.DAT"), 1);
    // The notice wraps onto the next row.
    std::string shown = rowText(console.screen(), 6) + rowText(console.screen(), 7);
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1),
              "BIG.DAT holds more than 992 components; KAVREN cannot edit it. The file is "
              "unchanged.");
    EXPECT_EQ(readBytes("BIG.DAT"), bytes);
}

TEST_F(EditorEntry, AFileAtTheLimitIsNotRefused) {
    const std::string bytes = dataFileWith(MaxComponents);
    writeBytes("FULL.DAT", bytes);
    EXPECT_EQ(runEditorOn("FULL.DAT"), 0);
    EXPECT_EQ(rowText(console.screen(), 6).find("more than 992"), std::string::npos);
    EXPECT_EQ(readBytes("FULL.DAT"), bytes);
}

}  // namespace
}  // namespace kavren::test
