#pragma once

// The library's functions by their own names, never the macros that curses.h would put in
// their place (refresh() as wrefresh(stdscr), getcurx() as a look into the window): every
// call then goes through the table below. Only this header includes the library's headers.
#if defined(CURSES_H) && !defined(NCURSES_NOMACROS)
#error "curses.h was included before terminal/curses_library.h, with its macros"
#endif
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <string>

namespace kavren {

// The terminal library (ncursesw, which brings terminfo's tinfo with it), by the name the
// dynamic loader knows it under; the usual search of the system finds it.
inline constexpr const char* CursesSoname = "libncursesw.so.6";

// What the terminal layer uses of the library, each by its own name: its functions, and the
// addresses of its variables (stdscr, LINES, ...). Grouped for the reader only.
// clang-format off
#define KAVREN_CURSES_SYMBOLS(X)                                                                  \
    /* terminfo: the terminal's description, its capabilities, their parameters */                \
    X(setupterm) X(del_curterm) X(cur_term) X(tigetstr) X(tigetnum) X(tiparm) X(putp)             \
    /* taking the terminal, its modes, giving it back */                                          \
    X(use_env) X(use_tioctl) X(newterm) X(set_escdelay) X(raw) X(noecho) X(nonl) X(keypad)        \
    X(intrflush) X(endwin) X(reset_prog_mode) X(resizeterm) X(LINES) X(COLS)                      \
    /* the screen: drawing, the cursor, sending what was drawn */                                 \
    X(stdscr) X(curscr) X(clearok) X(werase) X(wmove) X(wattrset) X(mvwaddnstr) X(setcchar)       \
    X(mvwadd_wch) X(getcurx) X(getcury) X(curs_set) X(wrefresh) X(beep)                           \
    /* colours */                                                                                 \
    X(has_colors) X(start_color) X(init_pair) X(COLOR_PAIRS)
// clang-format on

// The library, loaded: a function pointer or a variable's address for every name above, each
// of the type the system's headers declare it with.
struct CursesLibrary {
// A name declared, not an expression: nothing to put in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define KAVREN_CURSES_ENTRY(name) decltype(&::name) name = nullptr;
    KAVREN_CURSES_SYMBOLS(KAVREN_CURSES_ENTRY)
#undef KAVREN_CURSES_ENTRY

    // A string capability of the current terminal (setupterm or newterm), or nullptr where it
    // has none.
    const char* capability(const char* name) const;
};

// Opens the library `soname` (CursesSoname; a test may name another) and resolves every name
// of the table, all at once: a missing one is found here, not at its first call. The library
// stays loaded for as long as the program runs (the screen ncurses keeps lives in it).
// Throws std::runtime_error, naming the library with the dynamic loader's reason, when it
// cannot be loaded or lacks a name; nothing of the terminal has been touched then.
CursesLibrary loadCursesLibrary(const std::string& soname);

}  // namespace kavren
