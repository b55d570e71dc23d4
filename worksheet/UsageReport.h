// The usage report shown in the information pane after a calculation: the
// commands and memory locations the worksheet used, the locations it set but
// never read afterwards, the locations still free, and a reminder of the
// worksheet rules.
//
// All functions take the usage list the evaluation built: one entry per
// command met, in lower case, each ending in "> " ("<a = 5> <sin 30> <a> ").
#pragma once

#include <string>
#include <string_view>

namespace worksheet {

// The letters a to z that the list uses, in order, repeats kept: a letter
// directly before ">" with a space or "<" before it (a recall "<x>", a
// one-letter argument "<inc j>"), or a letter followed by " =" (a set
// "<x = 5>", a store "<x =>"). "<x !>", "<x +>", "<x #>" and "<x @>" are not uses.
std::u32string UsedLetters(std::u32string_view usage);

// Every letter a to z that UsedLetters does not hold, in alphabetical order,
// each followed by a space.
std::u32string FreeLetters(std::u32string_view usage);

// Each location set ("<x = ...>", "<x =>") and not used anywhere after the
// "=" of that setting, as "<x => ", under a heading and followed by CR LF; empty
// when every location set was used later.
std::u32string UnusedAssignments(std::u32string_view usage);

// The whole report, lines ending in CR LF.
std::u32string UsageReport(std::u32string_view usage);

}  // namespace worksheet
