// The introductions the main window's display shows at start-up and from the
// introduction button: one for the whole program, one for "Use Tabulor Only".
#pragma once

#include <string>

namespace monitor {

// The introduction for the mode: paragraphs separated by an empty line
// (two CR LF), nothing after the last.
std::u32string IntroductionText(bool useWorksheetOnly);

}  // namespace monitor
