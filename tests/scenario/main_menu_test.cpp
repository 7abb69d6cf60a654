#include "console/keys.h"
#include "startup_fixture.h"

namespace kavren::test {
namespace {

const std::vector<std::string> MenuLines = {
    "          Do what with this file ?",
    "",
    "          E   Edit the file",
    "          S   Send the file to the assessment program",
    "          Q   Quit.",
    "",
    "          Select : ",
};

class MainMenu : public StartupScenario {
  protected:
    void SetUp() override { writeFile("DEMO.DAT", ValidFile); }
    // Queues the name of the valid file, then the menu keys.
    void typeInMenu(const std::string& keys) { device.type("demo.dat\r" + keys); }

    void expectMenu(const Screen& s) const {
        EXPECT_EQ(textAt(s, 10, 9, 14), "   DEMO.DAT   ");
        for (std::size_t i = 0; i < MenuLines.size(); ++i) {
            const std::string& line = MenuLines[i];
            EXPECT_EQ(rowText(s, 12 + static_cast<int>(i)),
                      line + std::string(80 - line.size(), ' '))
                << i;
        }
        EXPECT_TRUE(allAttributes(s, 1, 10, 80, 25, Normal));
    }
};

TEST_F(MainMenu, IsWrittenBelowTheNameAndWaitsAfterSelect) {
    typeInMenu("");
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenText(device.lastShown()),
              "\n\n\n\n\n\n\n\n"
              "            DEMO.DAT\n"
              "\n"
              "\n"
              "          Do what with this file ?\n"
              "\n"
              "          E   Edit the file\n"
              "          S   Send the file to the assessment program\n"
              "          Q   Quit.\n"
              "\n"
              "          Select :\n"
              "\n\n\n\n\n\n");
    EXPECT_EQ(attributePicture(device.lastShown(), 9, 9),
              std::string(9, '.') + std::string(14, '#') + std::string(57, '.'));
    expectMenu(device.lastShown());
    EXPECT_EQ(device.lastShown().cursorColumn, 20);
    EXPECT_EQ(device.lastShown().cursorRow, 18);
}

TEST_F(MainMenu, EditKeysStartTheEditor) {
    for (const char* key : {"e", "E"}) {
        calls.clear();
        typeInMenu(key);
        EXPECT_EQ(run(), EditorExit) << key;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].action, "edit");
        EXPECT_EQ(calls[0].name, "DEMO.DAT");
        expectMenu(calls[0].screen);
    }
}

TEST_F(MainMenu, SendKeysStartTheComputation) {
    for (const char* key : {"s", "S"}) {
        calls.clear();
        typeInMenu(key);
        EXPECT_EQ(run(), ComputationExit) << key;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].action, "compute");
        EXPECT_EQ(calls[0].name, "DEMO.DAT");
    }
    EXPECT_EQ(contentOf("DEMO.DAT"), ValidFile);
}

TEST_F(MainMenu, QuitKeysEndWithZeroAndCursorOnRow24) {
    for (const char* key : {"q", "Q"}) {
        typeInMenu(key);
        EXPECT_EQ(run(), 0) << key;
        EXPECT_EQ(screen().cursorColumn, 1);
        EXPECT_EQ(screen().cursorRow, 24);
        expectMenu(screen());  // not cleared
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(filesIn("."), std::set<std::string>{"DEMO.DAT"});
}

TEST_F(MainMenu, OtherKeysBeepAndChangeNothing) {
    typeInMenu("");
    EXPECT_EQ(run(), std::nullopt);
    const Screen before = device.lastShown();
    const std::string others =
        "xX1 \r\x1b\b\a\x03"
        "Dd";
    // \x03 is the key code, not a break: the device records no break for it.
    typeInMenu(others);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(device.beeps(), static_cast<int>(others.size()));
    EXPECT_TRUE(screen() == before);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainMenu, OtherKeyThenAValidOne) {
    typeInMenu("zs");
    EXPECT_EQ(run(), ComputationExit);
    EXPECT_EQ(device.beeps(), 1);
    ASSERT_EQ(calls.size(), 1u);
    expectMenu(calls[0].screen);
}

TEST_F(MainMenu, ExtendedKeysBeepOnceEachAndDoNotAct) {
    typeInMenu("");
    device.pressExtended(ScanCode::PageDown);  // PgDn: its scan code is the code of Q
    device.pressExtended(ScanCode::Delete);    // Del: S
    device.pressExtended(18);
    device.pressExtended(ScanCode::AltQ);  // Alt-Q: Esc and Q within the delay
    device.pressExtended(ScanCode::AltS);
    device.pressExtended(ScanCode::NoMeaning);  // Shift-Up: a key the PC does not have
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(device.beeps(), 6);
    EXPECT_TRUE(calls.empty());
    expectMenu(screen());
    EXPECT_EQ(screen().cursorColumn, 20);
    EXPECT_EQ(screen().cursorRow, 18);
}

// An arrow key pressed while the name is typed belongs to the line, which ignores it
// whole: neither half of it may reach the menu after Enter.
TEST_F(MainMenu, AnArrowWhileTypingTheNameLeavesNothingForTheMenu) {
    device.type("demo");
    device.pressExtended(ScanCode::Left);
    device.type(".dat");
    device.pressExtended(ScanCode::PageDown);  // its second code is the letter Q
    device.type("\re");
    EXPECT_EQ(run(), EditorExit);
    EXPECT_EQ(device.beeps(), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "DEMO.DAT");
}

TEST_F(MainMenu, BreakEnds255WithCaretC) {
    typeInMenu("");
    device.pressBreak();
    EXPECT_EQ(run(), 255);
    EXPECT_EQ(text(20, 18, 2), "^C");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kavren::test
