#include "console/terminal_device.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/program_end.h"
#include "base/program_signals.h"
#include "console/code_page_437.h"
#include "console/key_decoding.h"
#include "console/keys.h"
#include "console/terminal_look.h"
#include "number/number_text.h"

namespace kavren {

namespace {

constexpr long PollIntervalNanoseconds =
    10'000'000;  // input is looked at every 10 ms while writing
constexpr int HeldUnitsWaitMilliseconds = 100;
constexpr std::chrono::seconds LateReplyLimit{5};

}  // namespace

TerminalDevice::TerminalDevice() {
    if (std::getenv("ESCDELAY") == nullptr) {
        set_escdelay(25);  // Esc acts at once
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        throw std::runtime_error("cannot set up the terminal (check TERM)");
    }
    // ncurses switches to the alternate screen as it starts; switch straight back, so
    // that the program draws on the primary screen and its last screen remains after
    // the program ends. (The switch back that ncurses sends at the end then only
    // restores the cursor, which is moved below the program's screen afterwards.)
    refresh();
    if (exit_ca_mode != nullptr) {
        putp(exit_ca_mode);
        std::fflush(stdout);
    }
    active_ = true;
    installSignalHandlers();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    curs_set(1);
    if (has_colors()) {
        start_color();
        colours_ = COLORS >= 16 ? TerminalColours::Sixteen : TerminalColours::Eight;
    }
    clearok(stdscr, TRUE);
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
    active_ = false;
    if (haveWanted_ && largeEnough()) {
        show(wanted_);
    }
    int terminalRows = LINES;
    endwin();
    // Put the cursor on the row below the program's screen for the shell's prompt.
    if (terminalRows > Screen::Rows) {
        putp(tiparm(cursor_address, Screen::Rows, 0));
    } else {
        putp(tiparm(cursor_address, terminalRows - 1, 0));
        std::fputs("\r\n", stdout);
    }
    std::fflush(stdout);
}

bool TerminalDevice::largeEnough() const {
    return COLS >= Screen::Columns && LINES >= Screen::Rows;
}

int TerminalDevice::colourPair(const TerminalLook& look) {
    if (colours_ == TerminalColours::None) {
        return 0;
    }
    const int index = look.foreground * 8 + look.background;
    if (pairs_[index] == 0) {
        if (nextPair_ >= COLOR_PAIRS) {
            return 0;
        }
        init_pair(nextPair_, look.foreground, look.background);
        pairs_[index] = nextPair_++;
    }
    return pairs_[index];
}

void TerminalDevice::drawCell(int column, int row, const Cell& cell) {
    drawGlyph(column, row, glyphOf(cell.character), cell.attribute);
}

void TerminalDevice::drawGlyph(int column, int row, char32_t glyph, std::uint8_t attribute) {
    const TerminalLook look = terminalLook(attribute, colours_);
    attr_t attributes = A_NORMAL;
    if (look.blink) {
        attributes |= A_BLINK;
    }
    if (look.bold) {
        attributes |= A_BOLD;
    }
    if (look.reverse) {
        attributes |= A_REVERSE;
    }
    wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t character;
    setcchar(&character, text, attributes, static_cast<short>(colourPair(look)), nullptr);
    mvadd_wch(row - 1, column - 1, &character);
}

void TerminalDevice::placeCursor() {
    move(shown_.cursorRow - 1, shown_.cursorColumn - 1);
}

void TerminalDevice::redrawAll() {
    erase();
    for (int row = 1; row <= Screen::Rows; ++row) {
        for (int column = 1; column <= Screen::Columns; ++column) {
            drawCell(column, row, shown_.at(column, row));
        }
    }
    placeCursor();
    refresh();
}

void TerminalDevice::showSizeNotice() {
    erase();
    std::string notice =
        "KAVREN needs a terminal of at least 80 columns and 25 rows; this one has " +
        wholeNumberText(COLS, 0) + " columns and " + wholeNumberText(LINES, 0) +
        " rows. Please make it larger.";
    attrset(A_NORMAL);
    mvaddnstr(0, 0, notice.c_str(), -1);
    refresh();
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
                drawCell(column, row, cell);
                changed = true;
            }
        }
    }
    if (changed || shown_.cursorColumn != screen.cursorColumn ||
        shown_.cursorRow != screen.cursorRow) {
        shown_.cursorColumn = screen.cursorColumn;
        shown_.cursorRow = screen.cursorRow;
        placeCursor();
        refresh();
    }
}

void TerminalDevice::handleResize() {
    if (largeEnough()) {
        clearok(stdscr, TRUE);
        if (inGraphics_) {
            erase();
            graphicsDrawn_ = false;
            drawGraphics();
            return;
        }
        if (haveWanted_) {
            shown_ = wanted_;
        }
        redrawAll();
    } else {
        showSizeNotice();
    }
}

void TerminalDevice::checkSignals() {
    const int signal = takePendingSignal();
    if (signal == 0) {
        return;
    }
    if (signal == SIGINT) {
        brokenIn_ = true;  // delivered only when the terminal is not in raw mode
        return;
    }
    throw ProgramEnd{exitAfterSignal(signal)};
}

void TerminalDevice::accept(int status, unsigned value) {
    if (status == KEY_CODE_YES && static_cast<int>(value) == KEY_RESIZE) {
        handleResize();
        return;
    }
    if (status == OK && value == KeyCode::CtrlC) {
        brokenIn_ = true;
        keys_.push_back(KeyPress{false, KeyCode::CtrlC});
        return;
    }
    if (!largeEnough()) {
        return;  // keys typed while the size notice stands mean nothing
    }
    TerminalKey key{status == KEY_CODE_YES, static_cast<int>(value)};
    if (auto press = decodeKey(key)) {
        keys_.push_back(*press);
    }
}

void TerminalDevice::receive(int status, unsigned value) {
    if (awaitingReply_ && std::chrono::steady_clock::now() - askedAt_ > LateReplyLimit) {
        awaitingReply_ = false;
        receiveAll(replyFilter_.release());
    }
    if (!awaitingReply_) {
        accept(status, value);
        return;
    }
    receiveAll(replyFilter_.take(TerminalKey{status == KEY_CODE_YES, static_cast<int>(value)}));
    if (replyFilter_.replies().attributesAnswered) {
        awaitingReply_ = false;
        receiveAll(replyFilter_.release());
    }
}

void TerminalDevice::receiveAll(const std::vector<TerminalKey>& units) {
    for (const TerminalKey& unit : units) {
        accept(unit.functionKey ? KEY_CODE_YES : OK, static_cast<unsigned>(unit.value));
    }
}

bool TerminalDevice::pollInput() {
    nodelay(stdscr, TRUE);
    bool any = false;
    for (;;) {
        wint_t value = 0;
        int status = get_wch(&value);
        if (status == ERR) {
            break;
        }
        receive(status, value);
        any = true;
    }
    nodelay(stdscr, FALSE);
    return any;
}

KeyPress TerminalDevice::readKey() {
    int failures = 0;
    while (keys_.empty()) {
        checkSignals();
        // Units held as a possible late reply are keys after all when nothing follows them
        // soon (a reply comes in one piece).
        const bool holding = awaitingReply_ && replyFilter_.holding();
        if (holding) {
            timeout(HeldUnitsWaitMilliseconds);
        }
        wint_t value = 0;
        int status = get_wch(&value);
        if (holding) {
            timeout(-1);
            if (status == ERR) {
                receiveAll(replyFilter_.release());
                continue;
            }
        }
        if (status == ERR) {
            checkSignals();
            // A terminal that has gone away reads as an endless error: end as on a hang-up.
            struct pollfd input {
                STDIN_FILENO, POLLIN, 0
            };
            bool hungUp =
                ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
            if (hungUp || ++failures > 1000) {
                throw ProgramEnd{exitAfterSignal(SIGHUP)};
            }
            continue;
        }
        failures = 0;
        receive(status, value);
    }
    KeyPress press = keys_.front();
    keys_.pop_front();
    return press;
}

bool TerminalDevice::keyWaiting() {
    checkSignals();
    if (keys_.empty()) {
        pollInput();
    }
    return !keys_.empty();
}

void TerminalDevice::beep() {
    ::beep();
}

bool TerminalDevice::takeBreak() {
    checkSignals();
    std::timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    long elapsed =
        (now.tv_sec - lastPoll_.tv_sec) * 1'000'000'000L + (now.tv_nsec - lastPoll_.tv_nsec);
    if (elapsed >= PollIntervalNanoseconds) {
        lastPoll_ = now;
        pollInput();
    }
    bool broken = brokenIn_;
    brokenIn_ = false;
    return broken;
}

}  // namespace kavren
