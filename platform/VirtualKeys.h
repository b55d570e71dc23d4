// Virtual-key numbers: the key identifiers stored in macros and brace codes.
#pragma once

#include <cstdint>

namespace platform::vk {

using VirtualKey = std::uint8_t;

inline constexpr VirtualKey kNone = 0;
inline constexpr VirtualKey kBackspace = 8;
inline constexpr VirtualKey kTab = 9;
inline constexpr VirtualKey kEnter = 13;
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
inline constexpr VirtualKey kA = 65;  // letters A to Z are 65 to 90
inline constexpr VirtualKey kV = 86;
inline constexpr VirtualKey kZ = 90;
inline constexpr VirtualKey kLeftWindows = 91;
inline constexpr VirtualKey kApplications = 93;
inline constexpr VirtualKey kF1 = 112;
inline constexpr VirtualKey kLeftShift = 160;
inline constexpr VirtualKey kRightShift = 161;
inline constexpr VirtualKey kLeftControl = 162;
inline constexpr VirtualKey kRightControl = 163;
inline constexpr VirtualKey kLeftAlt = 164;
inline constexpr VirtualKey kRightAlt = 165;
inline constexpr VirtualKey kGrave = 192;  // the key left of 1 on a US keyboard

}  // namespace platform::vk
