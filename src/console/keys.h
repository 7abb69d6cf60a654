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
inline constexpr std::uint8_t ShiftTab = 15;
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
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;

// The scan code of function key Fn, n from 1 to 12.
inline constexpr std::uint8_t functionKey(int n) {
    return static_cast<std::uint8_t>(n <= 10 ? F1 + (n - 1) : F11 + (n - 11));
}
}  // namespace ScanCode

}  // namespace kavren
