#pragma once

#include <cstdint>

namespace kavren {

// The console's codes of the plain keys that the program gives a meaning to.
namespace KeyCode {
inline constexpr std::uint8_t Extended = 0;  // the first code of an extended key
inline constexpr std::uint8_t CtrlC = 3;
inline constexpr std::uint8_t CtrlD = 4;
inline constexpr std::uint8_t CtrlE = 5;
inline constexpr std::uint8_t Bell = 7;  // Ctrl-G; written, it beeps
inline constexpr std::uint8_t BackSpace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t CtrlQ = 17;
inline constexpr std::uint8_t CtrlS = 19;
inline constexpr std::uint8_t CtrlX = 24;
inline constexpr std::uint8_t CtrlZ = 26;
inline constexpr std::uint8_t Escape = 27;
inline constexpr std::uint8_t Delete = 127;  // what many terminals send for BackSpace
}  // namespace KeyCode

// The PC keyboard's scan codes of extended keys: the second code after a 0.
namespace ScanCode {
inline constexpr std::uint8_t AltEsc = 1;
inline constexpr std::uint8_t CtrlAt = 3;  // Ctrl-@ (Ctrl-2), which the PC gives as 0 and 3
inline constexpr std::uint8_t AltBackSpace = 14;
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t AltQ = 16;  // Alt with a letter: its key's code, Q 16 to M 50
inline constexpr std::uint8_t AltEnter = 28;
inline constexpr std::uint8_t AltS = 31;
inline constexpr std::uint8_t F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PageUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PageDown = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
inline constexpr std::uint8_t ShiftF1 = 84;  // Shift-F1 to Shift-F10 are 84 to 93
inline constexpr std::uint8_t CtrlF1 = 94;   // Ctrl-F1 to Ctrl-F10 are 94 to 103
inline constexpr std::uint8_t AltF1 = 104;   // Alt-F1 to Alt-F10 are 104 to 113
inline constexpr std::uint8_t CtrlLeft = 115;
inline constexpr std::uint8_t CtrlRight = 116;
inline constexpr std::uint8_t CtrlEnd = 117;
inline constexpr std::uint8_t CtrlPageDown = 118;
inline constexpr std::uint8_t CtrlHome = 119;
inline constexpr std::uint8_t Alt1 = 120;  // Alt-1 to Alt-9, Alt-0 are 120 to 129
inline constexpr std::uint8_t CtrlPageUp = 132;
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;
inline constexpr std::uint8_t ShiftF11 = 135;
inline constexpr std::uint8_t CtrlF11 = 137;
inline constexpr std::uint8_t AltF11 = 139;
inline constexpr std::uint8_t AltTab = 165;
// A key the terminal reported that has no code on the PC (Shift-Up, Ctrl-Insert, a
// function key beyond F12, ...): an extended key that means nothing to the program.
inline constexpr std::uint8_t NoMeaning = 255;

// The scan code of function key Fn, n from 1 to 12, alone and with Shift, Ctrl or Alt.
inline constexpr std::uint8_t functionKey(int n) {
    return static_cast<std::uint8_t>(n <= 10 ? F1 + (n - 1) : F11 + (n - 11));
}
inline constexpr std::uint8_t shiftFunctionKey(int n) {
    return static_cast<std::uint8_t>(n <= 10 ? ShiftF1 + (n - 1) : ShiftF11 + (n - 11));
}
inline constexpr std::uint8_t ctrlFunctionKey(int n) {
    return static_cast<std::uint8_t>(n <= 10 ? CtrlF1 + (n - 1) : CtrlF11 + (n - 11));
}
inline constexpr std::uint8_t altFunctionKey(int n) {
    return static_cast<std::uint8_t>(n <= 10 ? AltF1 + (n - 1) : AltF11 + (n - 11));
}
}  // namespace ScanCode

}  // namespace kavren
