// A picture shown until a key: the notice that graphics cannot be shown is written first and
// stays only where the graphics screen could not be opened. Ended by Ctrl-Break or a signal on
// the way to the picture or while it stands, the program leaves an empty text screen behind,
// not the notice.
#include <csignal>
#include <functional>
#include <optional>

#include "base/program_end.h"
#include "console/console.h"
#include "console/picture_until_key.h"
#include "console/scripted_device.h"
#include "graphics/prepare_graphics.h"
#include "support/screen_text.h"

#include <gtest/gtest.h>

namespace kavren::test {
namespace {

// A device on which showing the graphics screen is ended by a signal (as the terminal's
// questions about what it can draw are, when a signal comes while they wait).
class SignalWhileOpening : public ScriptedDevice {
  public:
    bool showGraphics(const GraphicsScreen&) override {
        throw ProgramEnd{exitAfterSignal(SIGTERM)};
    }
};

TEST(PictureUntilKey, TheNoticeStaysOnlyWhereNoPictureCouldBeShown) {
    struct Case {
        const char* what;
        std::function<void(ScriptedDevice&)> script;
        bool refused;                 // the device cannot show graphics
        bool opening;                 // a signal ends the opening itself
        std::optional<int> exitCode;  // the end of the program, if it ends
        bool noticeStays;
    };
    const Case cases[] = {
        {"Ctrl-Break on the picture", [](ScriptedDevice& d) { d.pressBreak(); }, false, false,
         ExitBreak, false},
        {"a signal on the picture", [](ScriptedDevice& d) { d.sendSignal(SIGTERM); }, false, false,
         143, false},
        {"a hang-up on the picture", [](ScriptedDevice& d) { d.sendSignal(SIGHUP); }, false, false,
         129, false},
        {"a signal while the picture is being opened", [](ScriptedDevice&) {}, false, true, 143,
         false},
        {"a key on the picture", [](ScriptedDevice& d) { d.type("x"); }, false, false, std::nullopt,
         false},
        {"no picture, Ctrl-Break on the notice", [](ScriptedDevice& d) { d.pressBreak(); }, true,
         false, ExitBreak, true},
        {"no picture, a key on the notice", [](ScriptedDevice& d) { d.type("x"); }, true, false,
         std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignalWhileOpening opening;
        ScriptedDevice plain;
        ScriptedDevice& device = c.opening ? opening : plain;
        Console console(device);
        ASSERT_TRUE(prepareGraphics(console.graphics()));
        if (c.refused) {
            device.refuseGraphics();
        }
        console.moveCursor(1, 3);
        console.write("the screen before");
        c.script(device);
        std::optional<int> ended;
        try {
            showPictureUntilKey(console, [](GraphicsScreen& screen) { screen.line(0, 0, 9, 9); });
        } catch (const ProgramEnd& end) {
            ended = end.exitCode;
        }
        EXPECT_EQ(ended, c.exitCode);
        EXPECT_FALSE(console.graphics().isOpen());
        console.flush();
        const std::string shown = screenText(device.lastShown(), 1, Screen::Rows);
        EXPECT_EQ(shown.find(GraphicsNotInstalled) != std::string::npos, c.noticeStays) << shown;
        EXPECT_EQ(shown.find("the screen before"), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace kavren::test
