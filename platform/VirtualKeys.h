// Virtual-key numbers: the key identifiers stored in macros and brace codes.
#pragma once

#include <cstdint>

namespace platform::vk {

using VirtualKey = std::uint8_t;

// Zero stands for no key. Like platform::VirtualKey, this type is std::uint8_t, so these constants
// can be passed straight to Desktop.
inline constexpr VirtualKey kNone = 0;
inline constexpr VirtualKey kBackspace = 8;
inline constexpr VirtualKey kTab = 9;
inline constexpr VirtualKey kEnter = 13;
// The generic Shift, Control and Alt numbers cover both sides of the keyboard. The sided numbers
// 160 to 165 below name one side only.
inline constexpr VirtualKey kShift = 16;
inline constexpr VirtualKey kControl = 17;
inline constexpr VirtualKey kAlt = 18;
inline constexpr VirtualKey kCapsLock = 20;
inline constexpr VirtualKey kEscape = 27;
inline constexpr VirtualKey kSpace = 32;
inline constexpr VirtualKey kPageUp = 33;
inline constexpr VirtualKey kPageDown = 34;
inline constexpr VirtualKey kEnd = 35;
inline constexpr VirtualKey kHome = 36;
inline constexpr VirtualKey kLeft = 37;
inline constexpr VirtualKey kUp = 38;
inline constexpr VirtualKey kRight = 39;
inline constexpr VirtualKey kDown = 40;
inline constexpr VirtualKey kPrintScreen = 44;
inline constexpr VirtualKey kInsert = 45;
inline constexpr VirtualKey kDelete = 46;
// Digits 0 to 9 are 48 to 57, letters A to Z 65 to 90.
inline constexpr VirtualKey kDigit0 = '0';
inline constexpr VirtualKey kDigit1 = '1';
inline constexpr VirtualKey kDigit5 = '5';
inline constexpr VirtualKey kDigit9 = '9';
inline constexpr VirtualKey kA = 'A';
inline constexpr VirtualKey kB = 'B';
inline constexpr VirtualKey kC = 'C';
inline constexpr VirtualKey kD = 'D';
inline constexpr VirtualKey kE = 'E';
inline constexpr VirtualKey kI = 'I';
inline constexpr VirtualKey kN = 'N';
inline constexpr VirtualKey kO = 'O';
inline constexpr VirtualKey kP = 'P';
inline constexpr VirtualKey kU = 'U';
inline constexpr VirtualKey kV = 'V';
inline constexpr VirtualKey kX = 'X';
inline constexpr VirtualKey kZ = 'Z';
inline constexpr VirtualKey kLeftWindows = 91;
inline constexpr VirtualKey kApplications = 93;
// Only the function keys used elsewhere are named. Any other one is 112 plus its number minus one.
inline constexpr VirtualKey kF1 = 112;  // F1 to F24 are 112 to 135
inline constexpr VirtualKey kF2 = 113;
inline constexpr VirtualKey kF6 = 117;
inline constexpr VirtualKey kF8 = 119;
inline constexpr VirtualKey kF9 = 120;
inline constexpr VirtualKey kF11 = 122;
inline constexpr VirtualKey kLeftShift = 160;
inline constexpr VirtualKey kRightShift = 161;
inline constexpr VirtualKey kLeftControl = 162;
inline constexpr VirtualKey kRightControl = 163;
inline constexpr VirtualKey kLeftAlt = 164;
inline constexpr VirtualKey kRightAlt = 165;
// The punctuation keys as on a US keyboard.
inline constexpr VirtualKey kSemicolon = 186;
inline constexpr VirtualKey kEquals = 187;
inline constexpr VirtualKey kComma = 188;
inline constexpr VirtualKey kMinus = 189;
inline constexpr VirtualKey kPeriod = 190;
inline constexpr VirtualKey kSlash = 191;
inline constexpr VirtualKey kGrave = 192;  // left of 1
inline constexpr VirtualKey kOpenBracket = 219;
inline constexpr VirtualKey kBackslash = 220;
inline constexpr VirtualKey kCloseBracket = 221;
inline constexpr VirtualKey kQuote = 222;

}  // namespace platform::vk
