// The terminal device's graphics screen on a pseudo-terminal, with this test as the
// terminal: it answers the kitty graphics query and the attributes question (or not, or
// late, or in pieces), types keys, and reads what the device sent. The device runs in a child
// process that owns the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/console.h"
#include "graphics/cga_palette.h"
#include "graphics/graphics_screen.h"
#include "graphics/kitty_reader.h"
#include "graphics/prepare_graphics.h"
#include "support/triangle_picture.h"
#include "terminal/kitty_form.h"
#include "terminal/picture_form_choice.h"
#include "terminal/terminal_device.h"

namespace kavren::test {
namespace {

using Clock = std::chrono::steady_clock;

// In the child: two rounds of showing the picture and reading one key press, each
// reported on `report` as "N: plain CODE", "N: extended CODE" or "N: not opened".
[[noreturn]] void runDevice(const char* locale, const char* chosenForm, int report) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", locale, 1);
    setenv("LC_ALL", locale, 1);
    if (chosenForm != nullptr) {
        setenv(GraphicsFormVariable, chosenForm, 1);
    } else {
        unsetenv(GraphicsFormVariable);
    }
    std::setlocale(LC_ALL, "");
    int code = 0;
    try {
        TerminalDevice device;
        Console console(device);
        if (!prepareGraphics(console.graphics())) {
            _exit(3);
        }
        for (int round = 1; round <= 2; ++round) {
            std::string line = std::to_string(round) + ": ";
            if (!console.openGraphics(CgaMode2)) {
                line += "not opened";
            } else {
                test::drawTrianglePicture(console.graphics());
                const KeyPress key = console.readKeyPress();
                console.closeGraphics();
                console.flush();
                line += (key.extended ? "extended " : "plain ") + std::to_string(key.code);
            }
            line += "\n";
            if (write(report, line.data(), line.size()) < 0) {
                code = 4;
            }
        }
        device.restore();
    } catch (...) {
        code = 5;
    }
    _exit(code);
}

struct TerminalPart {
    const char* name;
    const char* locale;
    int pixelWidth, pixelHeight;  // of the 80 x 25 window; 0 when unknown
    // What the terminal sends once it has seen the attributes question (or, where nothing
    // is asked, the start of the picture) and waited: its answers (if any) and the keys for
    // the first round, in the order given; in pieces of `pieceLength` bytes a few
    // milliseconds apart, where that is not 0, so that they come in several reads.
    int delayMilliseconds;
    std::string sent;
    std::string secondKeys;  // typed once the first round is reported
    std::size_t pieceLength = 0;
    const char* chosenForm = nullptr;  // KAVREN_GRAPHICS, when set
};

struct PtyRun {
    std::string output;  // all the device wrote to the terminal
    std::string report;
    int exitCode = -1;
    std::string failure;
};

// What, in the device's output, the terminal answers: the attributes question, or where
// the device asks nothing, the first sign of the picture.
std::size_t answerCue(const std::string& output) {
    for (const char* cue : {"\x1b[c", "\x1b_Ga=T", "\x1bP0;1;0q", "\xe2\xa3\x80"}) {
        if (const std::size_t at = output.find(cue); at != std::string::npos) {
            return at;
        }
    }
    return std::string::npos;
}

PtyRun runOnPty(const TerminalPart& part) {
    PtyRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        run.failure = "no pipe";
        return run;
    }
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    size.ws_xpixel = static_cast<unsigned short>(part.pixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(part.pixelHeight);
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        run.failure = "no pseudo-terminal";
        return run;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        runDevice(part.locale, part.chosenForm, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    auto type = [&](const std::string& bytes) {
        if (!bytes.empty() && write(master, bytes.data(), bytes.size()) < 0) {
            run.failure = "cannot type";
        }
    };
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    std::optional<Clock::time_point> asked;
    Clock::time_point nextPiece;
    std::size_t typedUpTo = 0;  // of part.sent
    bool secondTyped = false, reportClosed = false, outputClosed = false;
    while (!(reportClosed && outputClosed) && Clock::now() < giveUp) {
        if (!asked && answerCue(run.output) != std::string::npos) {
            asked = Clock::now();
            nextPiece = *asked + std::chrono::milliseconds(part.delayMilliseconds);
        }
        if (asked && typedUpTo < part.sent.size() && Clock::now() >= nextPiece) {
            const std::size_t length = part.pieceLength == 0 ? part.sent.size() : part.pieceLength;
            type(part.sent.substr(typedUpTo, length));
            typedUpTo += length;
            nextPiece = Clock::now() + std::chrono::milliseconds(10);
        }
        if (!secondTyped && run.report.find("1: ") != std::string::npos &&
            run.report.find('\n') != std::string::npos) {
            type(part.secondKeys);
            secondTyped = true;
        }
        struct pollfd fds[2] = {{master, POLLIN, 0}, {pipeEnds[0], POLLIN, 0}};
        if (poll(fds, 2, typedUpTo < part.sent.size() ? 2 : 20) < 0) {
            continue;
        }
        char buffer[65536];
        if (!outputClosed && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.output.append(buffer, static_cast<std::size_t>(n));
            } else {
                outputClosed = true;  // the child has closed the terminal
            }
        }
        if (!reportClosed && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
            if (n > 0) {
                run.report.append(buffer, static_cast<std::size_t>(n));
            } else {
                reportClosed = true;
            }
        }
    }
    if (!(reportClosed && outputClosed)) {
        run.failure = "the device did not finish";
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(master);
    close(pipeEnds[0]);
    return run;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The last kitty image in the output, from its first chunk to its last.
std::string lastKittyImage(const std::string& output) {
    const std::size_t start = output.rfind("\x1b_Ga=T");
    if (start == std::string::npos) {
        return std::string();
    }
    std::size_t end = start;
    for (;;) {
        const std::size_t close = output.find("\x1b\\", end);
        if (close == std::string::npos) {
            return std::string();
        }
        const std::size_t semicolon = output.find(';', end);
        const bool last = output.compare(semicolon - 3, 3, "m=0") == 0;
        end = close + 2;
        if (last) {
            return output.substr(start, end - start);
        }
    }
}

struct PtyCase {
    TerminalPart terminal;
    std::string report;    // the keys the program read, round by round
    std::string form;      // "kitty", "sixel W;H", "braille" or "none"
    std::string question;  // what the device asks the terminal, once
};

const std::string Vt340 = "\x1b[?63;1;2;4;6;9;15;22c";
const std::string NoSixel = "\x1b[?1;2c";
const std::string KittyAttributes = "\x1b[?62;c";
const std::string KittyOk = "\x1b_Gi=19285;OK\x1b\\";
const std::string LongKittyError = "\x1b_Gi=19285;EINVAL:" + std::string(300, 'y') + "\x1b\\";
const std::string KittyRefusal = "\x1b_Gi=19285;ENOTSUPPORTED:images are off\x1b\\";
const std::string Braille = "\xe2\xa3\x80";  // the axis's cells
const std::string KittyQuery(KittyGraphicsQuery);
const std::string Asked = KittyQuery + "\x1b[c";
const std::string AskedCellSize = KittyQuery + "\x1b[16t\x1b[c";

// clang-format off
const PtyCase PtyCases[] = {
    {{"sixel terminal", "C.UTF-8", 640, 400, 0, Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", Asked},
    {{"sixel terminal that tells the cell size", "C.UTF-8", 0, 0, 0, "\x1b[6;20;10t" + Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "sixel 800;486", AskedCellSize},
    {{"sixel terminal of unknown cell size", "C.UTF-8", 0, 0, 0, Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", AskedCellSize},
    {{"sixel terminal that refuses the kitty query", "C.UTF-8", 640, 400, 0, KittyRefusal + Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", Asked},
    {{"kitty terminal", "C.UTF-8", 640, 400, 0, KittyOk + KittyAttributes + "k", "l"},
     "1: plain 107\n2: plain 108\n", "kitty", Asked},
    {{"kitty terminal of unknown cell size", "C.UTF-8", 0, 0, 0, KittyOk + "\x1b[6;20;10t" + KittyAttributes + "k", "l"},
     "1: plain 107\n2: plain 108\n", "kitty", AskedCellSize},
    {{"terminal of both kitty and sixel", "C.UTF-8", 640, 400, 0, KittyOk + Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "kitty", Asked},
    {{"kitty terminal, answers split across reads", "C.UTF-8", 640, 400, 0, KittyOk + KittyAttributes + "k", "l", 4},
     "1: plain 107\n2: plain 108\n", "kitty", Asked},
    {{"sixel terminal, answers split across reads", "C.UTF-8", 640, 400, 0, KittyRefusal + Vt340 + "k", "l", 5},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", Asked},
    {{"no UTF-8 locale, kitty", "C", 640, 400, 0, KittyOk + KittyAttributes + "k", "l"},
     "1: plain 107\n2: plain 108\n", "kitty", Asked},
    {{"terminal without sixel", "C.UTF-8", 640, 400, 0, NoSixel + "k", "\x1bOA"},
     "1: plain 107\n2: extended 72\n", "braille", Asked},
    // Answers after the device has stopped waiting are still no keys.
    {{"late answer", "C.UTF-8", 640, 400, 600, Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"late answer after a key", "C.UTF-8", 640, 400, 600, "k" + Vt340, "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"late kitty answer", "C.UTF-8", 640, 400, 600, KittyOk + KittyAttributes + "k", "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"late kitty answer after a key", "C.UTF-8", 640, 400, 600, "k" + KittyOk + KittyAttributes, "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"late kitty answer split across reads", "C.UTF-8", 640, 400, 600, KittyOk + KittyAttributes + "k", "l", 3},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    // An answer longer than any key is discarded to its end, however it comes.
    {{"a kitty error of 300 letters", "C.UTF-8", 640, 400, 0, LongKittyError + NoSixel + "k", "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"a kitty error of 300 letters over many reads", "C.UTF-8", 640, 400, 0, LongKittyError + NoSixel + "k", "l", 37},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"a kitty answer without its end, then the attributes", "C.UTF-8", 640, 400, 0,
      "\x1b_G" + std::string(2000, 'x') + NoSixel + "k", "l", 100},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"silent terminal", "C.UTF-8", 640, 400, 0, "k", "l"},
     "1: plain 107\n2: plain 108\n", "braille", Asked},
    {{"Escape while an answer is awaited", "C.UTF-8", 640, 400, 0, "\x1b", "\x1bOB"},
     "1: plain 27\n2: extended 80\n", "braille", Asked},
    {{"Alt-_ while an answer is awaited", "C.UTF-8", 640, 400, 0, "\x1b_", "l"},
     "1: extended 130\n2: plain 108\n", "braille", Asked},
    {{"no UTF-8 locale, no sixel", "C", 640, 400, 0, NoSixel, ""},
     "1: not opened\n2: not opened\n", "none", Asked},
    {{"no UTF-8 locale, sixel", "C", 640, 400, 0, Vt340 + "k", "l"},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", Asked},
    // KAVREN_GRAPHICS chooses the form; only sixel may still need the cell size.
    {{"kitty chosen on a silent terminal", "C.UTF-8", 640, 400, 0, "k", "l", 0, "KITTY"},
     "1: plain 107\n2: plain 108\n", "kitty", ""},
    {{"sixel chosen on a kitty terminal", "C.UTF-8", 640, 400, 0, "k", "l", 0, "sixel"},
     "1: plain 107\n2: plain 108\n", "sixel 640;390", ""},
    {{"sixel chosen, cell size unknown", "C.UTF-8", 0, 0, 0, "\x1b[6;20;10t" + KittyAttributes + "k", "l", 0, "sixel"},
     "1: plain 107\n2: plain 108\n", "sixel 800;486", "\x1b[16t\x1b[c"},
    {{"braille chosen on a kitty terminal", "C.UTF-8", 640, 400, 0, "k", "l", 0, "braille"},
     "1: plain 107\n2: plain 108\n", "braille", ""},
    {{"none chosen", "C.UTF-8", 640, 400, 0, "", "", 0, "none"},
     "1: not opened\n2: not opened\n", "none", ""},
    {{"braille chosen without UTF-8", "C", 640, 400, 0, "", "", 0, "braille"},
     "1: not opened\n2: not opened\n", "none", ""},
    {{"an unknown form chosen: the terminal decides", "C.UTF-8", 640, 400, 0, KittyOk + KittyAttributes + "k", "l", 0, "pixels"},
     "1: plain 107\n2: plain 108\n", "kitty", Asked},
};
// clang-format on

// gtest names the case when it fails.
void PrintTo(const PtyCase& c, std::ostream* out) {
    *out << c.terminal.name;
}

class TerminalGraphicsPty : public ::testing::TestWithParam<PtyCase> {};

TEST_P(TerminalGraphicsPty, AsksOnceTakesTheAnswerOutAndShowsThePicture) {
    const PtyCase& c = GetParam();
    const PtyRun run = runOnPty(c.terminal);
    ASSERT_EQ(run.failure, "") << run.report;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report, c.report) << "the keys typed, and nothing of the answer";
    EXPECT_EQ(occurrences(run.output, "\x1b[c"), c.question.empty() ? 0 : 1) << "asked once";
    EXPECT_EQ(occurrences(run.output, KittyQuery), c.question.find(KittyQuery) == 0 ? 1 : 0);
    EXPECT_EQ(occurrences(run.output, "\x1b[16t"),
              c.question.find("\x1b[16t") != std::string::npos ? 1 : 0);
    if (!c.question.empty()) {
        EXPECT_EQ(occurrences(run.output, c.question), 1) << "the questions in this order";
    }
    const std::string kittyImage = "\x1b_Ga=T";
    if (c.form != "kitty") {
        EXPECT_EQ(run.output.find(kittyImage), std::string::npos);
    }
    if (c.form == "none") {
        EXPECT_EQ(run.output.find("\x1bP"), std::string::npos);
        EXPECT_EQ(run.output.find(Braille), std::string::npos);
    } else if (c.form == "braille") {
        EXPECT_EQ(run.output.find("\x1bP"), std::string::npos);
        EXPECT_GE(occurrences(run.output, Braille), 2) << "both rounds";
    } else if (c.form == "kitty") {
        EXPECT_EQ(run.output.find("\x1bP"), std::string::npos);
        EXPECT_EQ(run.output.find(Braille), std::string::npos);
        // Each round shows the blank screen as it opens, then the picture.
        EXPECT_EQ(occurrences(run.output, kittyImage), 4);
        const ReadKittyImage image = readKittyImage(lastKittyImage(run.output));
        ASSERT_EQ(image.error, "");
        EXPECT_EQ(image.keys.at("c"), "80");
        EXPECT_EQ(image.keys.at("r"), "25");
        const Framebuffer triangle = [] {
            GraphicsScreen screen;
            prepareGraphics(screen);
            screen.open(CgaMode2);
            drawTrianglePicture(screen);
            return screen.framebuffer();
        }();
        int wrong = 0;
        for (int y = 0; y < Framebuffer::Height; ++y) {
            for (int x = 0; x < Framebuffer::Width; ++x) {
                const RgbColour want = CgaMode2Palette[triangle.at(x, y)];
                wrong += image.at(x, y) !=
                         static_cast<std::uint32_t>(want.red << 16 | want.green << 8 | want.blue);
            }
        }
        EXPECT_EQ(wrong, 0) << "the last picture is the triangle";
        // After the last image, the image is deleted, then the screen cleared and the text
        // screen drawn again.
        const std::size_t imageStart = run.output.rfind(kittyImage);
        const std::size_t deleted = run.output.find(kittyRemovalBytes(), imageStart);
        ASSERT_NE(deleted, std::string::npos) << "the picture deleted";
        EXPECT_NE(run.output.find("\x1b[H\x1b[2J", deleted), std::string::npos);
        EXPECT_EQ(occurrences(run.output, kittyRemovalBytes()), 6)
            << "before each picture and as each round closes";
    } else {
        const std::string raster = "\x1bP0;1;0q\"1;1;" + c.form.substr(6);
        // Each round shows the blank screen as it opens, then the picture.
        EXPECT_EQ(occurrences(run.output, raster), 4) << c.form;
        // After the last image the screen is cleared and the text screen drawn again.
        const std::size_t imageEnd = run.output.rfind("\x1b\\");
        ASSERT_NE(imageEnd, std::string::npos);
        EXPECT_NE(run.output.find("\x1b[H\x1b[2J", imageEnd), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalGraphicsPty, ::testing::ValuesIn(PtyCases),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.terminal.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace kavren::test
