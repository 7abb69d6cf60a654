#include "terminal/terminal_device.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/clock.h"
#include "base/program_end.h"
#include "base/program_signals.h"
#include "console/keys.h"
#include "number/number_text.h"
#include "terminal/curses_library.h"
#include "terminal/window_size.h"

namespace kavren {

namespace {

constexpr std::int64_t PollIntervalMilliseconds = 10;  // input is looked at while writing

// Refuses, before anything is drawn, a terminal that terminfo does not know or that
// cannot place the cursor: the program's screens would come out blank or garbled.
void requireFullScreenTerminal(const CursesLibrary& curses) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        throw std::runtime_error("TERM is not set; KAVREN needs a full-screen terminal");
    }
    int error = 0;
    if (curses.setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        throw std::runtime_error(std::string("the terminal type \"") + type +
                                 "\" is not known (check TERM)");
    }
    const bool canPlaceCursor = curses.capability("cup") != nullptr;
    curses.del_curterm(*curses.cur_term);
    if (!canPlaceCursor) {
        throw std::runtime_error(std::string("the terminal type \"") + type +
                                 "\" cannot place the cursor; KAVREN needs a full-screen "
                                 "terminal (check TERM)");
    }
}

// ncurses switches to the alternate screen whenever it takes the terminal (at the start and
// after a stop); switch straight back, so that the program draws on the primary screen and
// its last screen remains after the program ends.
void leaveAlternateScreen(const CursesLibrary& curses) {
    curses.wrefresh(*curses.stdscr);
    if (const char* leave = curses.capability("rmcup")) {
        curses.putp(leave);
        std::fflush(stdout);
    }
}

}  // namespace

TerminalDevice::TerminalDevice() : TerminalDevice(CursesSoname) {}

TerminalDevice::TerminalDevice(const std::string& cursesSoname)
    : curses_(std::make_unique<const CursesLibrary>(loadCursesLibrary(cursesSoname))) {
    const CursesLibrary& curses = *curses_;
    requireFullScreenTerminal(curses);
    // Before ncurses starts, so that it leaves Ctrl-C, stops and resizes to the program.
    installSignalHandlers();
    recordTerminalSignals();
    // The user's escape delay within bounds; ncurses would take any value, or 1 s for one it
    // cannot read.
    const KeyTime escapeDelay = escapeDelayFrom(std::getenv("ESCDELAY"));
    // The size is the terminal's own: LINES and COLUMNS left in the environment by a shell
    // or a parent program may describe another terminal.
    curses.use_env(FALSE);
    curses.use_tioctl(TRUE);
    SCREEN* screen = curses.newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        throw std::runtime_error("cannot set up the terminal (check TERM)");
    }
    curses.set_escdelay(static_cast<int>(escapeDelay));
    leaveAlternateScreen(curses);
    active_ = true;
    curses.raw();
    curses.noecho();
    curses.nonl();
    // The terminal then sends the key sequences that terminfo names.
    curses.keypad(*curses.stdscr, TRUE);
    curses.intrflush(*curses.stdscr, FALSE);
    curses.curs_set(1);
    const LocaleCharset charset = LocaleCharset::current();
    cells_.emplace(curses, charset);
    input_.emplace(STDIN_FILENO, KeySequences::fromTerminfo([&curses](const char* name) {
                       return curses.capability(name);
                   }),
                   charset, escapeDelay, monotonicMilliseconds);

    curses.clearok(*curses.stdscr, TRUE);
    // Start from a cleared 80x25 screen of light grey blanks.
    for (Cell& cell : shown_.cells) {
        cell = Cell{};
    }
    if (largeEnough()) {
        redrawAll();
    } else {
        showSizeNotice();
    }
}

TerminalDevice::~TerminalDevice() {
    restore();
}

void TerminalDevice::restore() {
    if (!active_) {
        return;
    }
    leaveGraphics();
    if (haveWanted_ && largeEnough()) {
        show(wanted_);
    }
    active_ = false;
    const CursesLibrary& curses = *curses_;
    const int terminalRows = *curses.LINES;
    const bool showsScreen = largeEnough();
    curses.endwin();
    // ncurses has written out what it holds; from here on standard output alone, so that
    // the cursor's move and the line end reach the terminal in this order.
    const char* cursorAddress = curses.capability("cup");
    if (showsScreen && terminalRows == Screen::Rows) {
        std::fputs(curses.tiparm(cursorAddress, shown_.cursorRow - 1, shown_.cursorColumn - 1),
                   stdout);
        std::fputs("\r\n", stdout);
    } else if (terminalRows > Screen::Rows) {
        std::fputs(curses.tiparm(cursorAddress, Screen::Rows, 0), stdout);
    } else {
        std::fputs(curses.tiparm(cursorAddress, terminalRows - 1, 0), stdout);
        std::fputs("\r\n", stdout);
    }
    std::fflush(stdout);
}

std::string TerminalDevice::overLastScreen(const std::string& text) const {
    const char* clearToEnd = curses_->capability("el");
    std::string cleared;
    std::size_t start = 0;
    while (start < text.size() && clearToEnd != nullptr) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        // The row cleared before its line; the last row of a line longer than the screen
        // is wide after it. Right after a full row the cursor waits at the row's last
        // column, where clearing would take the line's last character.
        const auto width = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        cleared += clearToEnd;
        cleared += line;
        if (width % Screen::Columns != 0) {
            cleared += clearToEnd;
        }
        if (end < text.size()) {
            cleared += '\n';
        }
        start = end + 1;
    }
    return clearToEnd != nullptr ? cleared : text;
}

bool TerminalDevice::largeEnough() const {
    return *curses_->COLS >= Screen::Columns && *curses_->LINES >= Screen::Rows;
}

void TerminalDevice::placeCursor() {
    curses_->wmove(*curses_->stdscr, shown_.cursorRow - 1, shown_.cursorColumn - 1);
}

void TerminalDevice::redrawAll() {
    curses_->werase(*curses_->stdscr);
    for (int row = 1; row <= Screen::Rows; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            cells_->draw(column, row, shown_.at(column, row));
        }
    }
    placeCursor();
    curses_->wrefresh(*curses_->stdscr);
}

void TerminalDevice::showSizeNotice() {
    const CursesLibrary& curses = *curses_;
    curses.werase(*curses.stdscr);
    std::string notice =
        "KAVREN needs a terminal of at least 80 columns and 25 rows; this one has " +
        wholeNumberText(*curses.COLS, 0) + " columns and " + wholeNumberText(*curses.LINES, 0) +
        " rows. Please make it larger.";
    curses.wattrset(*curses.stdscr, A_NORMAL);
    curses.mvwaddnstr(*curses.stdscr, 0, 0, notice.c_str(), -1);
    curses.wrefresh(*curses.stdscr);
}

void TerminalDevice::show(const Screen& screen) {
    wanted_ = screen;
    haveWanted_ = true;
    if (!active_ || !largeEnough() || inGraphics_) {
        return;  // the graphics screen keeps the text screen for when it is left
    }
    bool changed = false;
    for (int row = 1; row <= Screen::Rows; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            const Cell& cell = screen.at(column, row);
            if (!(cell == shown_.at(column, row))) {
                shown_.at(column, row) = cell;
                cells_->draw(column, row, cell);
                changed = true;
            }
        }
    }
    if (changed || shown_.cursorColumn != screen.cursorColumn ||
        shown_.cursorRow != screen.cursorRow) {
        shown_.cursorColumn = screen.cursorColumn;
        shown_.cursorRow = screen.cursorRow;
        placeCursor();
        curses_->wrefresh(*curses_->stdscr);
    }
}

// The terminal's new size comes from the terminal itself; everything is drawn again.
void TerminalDevice::handleResize() {
    const WindowSize window = windowSize();
    if (window.cellRows > 0 && window.cellColumns > 0) {
        curses_->resizeterm(window.cellRows, window.cellColumns);
    }
    if (largeEnough()) {
        curses_->clearok(*curses_->stdscr, TRUE);
        if (inGraphics_) {
            curses_->werase(*curses_->stdscr);
            graphicsDrawn_ = false;
            drawGraphics();
            return;
        }
        if (haveWanted_) {
            shown_ = wanted_;
        }
        redrawAll();
    } else {
        if (inGraphics_) {
            removePicture();  // it would stand over the notice
        }
        showSizeNotice();
    }
}

// Stopped (SIGTSTP): the terminal is given back while the program is stopped, and taken
// again, on the primary screen and drawn anew, when it is continued.
void TerminalDevice::suspend() {
    if (inGraphics_) {
        removePicture();  // the shell gets its screen without the picture over it
    }
    curses_->endwin();
    struct sigaction stop {};
    struct sigaction recording {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &recording);
    ::raise(SIGTSTP);  // the program stops here until it is continued
    sigaction(SIGTSTP, &recording, nullptr);
    takeSignal(SIGCONT);
    leaveAlternateScreen(*curses_);
    handleResize();
}

// Continued after a stop that the program did not see coming (SIGSTOP): the terminal's
// modes and screen may have been changed meanwhile.
void TerminalDevice::resumeAfterStop() {
    curses_->reset_prog_mode();
    handleResize();
}

void TerminalDevice::checkSignals() {
    if (takeSignal(SIGTSTP) && active_) {
        suspend();
    }
    if (takeSignal(SIGCONT) && active_) {
        resumeAfterStop();
    }
    if (takeSignal(SIGWINCH) && active_) {
        handleResize();
    }
    const int signal = takePendingSignal();
    if (signal == 0) {
        return;
    }
    if (signal == SIGINT) {
        input_->noteBreak();  // Ctrl-C sent as a signal acts as the key does
        return;
    }
    throw ProgramEnd{exitAfterSignal(signal)};
}

void TerminalDevice::readInput(int timeoutMilliseconds) {
    const bool showsScreen = largeEnough();
    for (int refused = input_->read(timeoutMilliseconds, showsScreen); refused > 0; --refused) {
        if (showsScreen) {
            curses_->beep();
        }
    }
}

KeyPress TerminalDevice::readKey() {
    for (;;) {
        checkSignals();
        if (input_->breakSeen()) {
            return KeyPress{false, KeyCode::CtrlC};
        }
        if (const std::optional<KeyPress> press = input_->takeKey()) {
            return *press;
        }
        const std::optional<KeyTime> deadline = input_->deadline();
        int timeout = -1;
        if (deadline) {
            timeout = static_cast<int>(
                std::clamp<std::int64_t>(*deadline - monotonicMilliseconds(), 0, 1000));
        }
        readInput(timeout);
    }
}

bool TerminalDevice::keyWaiting() {
    checkSignals();
    if (!input_->keyQueued()) {
        readInput(0);
    }
    return input_->keyQueued();
}

void TerminalDevice::beep() {
    curses_->beep();
}

bool TerminalDevice::takeBreak() {
    checkSignals();
    const std::int64_t now = monotonicMilliseconds();
    if (now - lastPoll_ >= PollIntervalMilliseconds) {
        lastPoll_ = now;
        readInput(0);
        checkSignals();
    }
    return input_->takeBreak();
}

}  // namespace kavren
