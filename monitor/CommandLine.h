// Tabulor's command line: up to 17 space-separated fields. Fields 1 to 4
// place the main window (top, left, height, width in twips); fields 5 to 17
// override settings (see SettingsRecord.h). Also where the main window goes
// at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/Settings.h"

namespace monitor {

inline constexpr int kCommandLineFields = 17;

struct CommandLine {
    // Field n is fields[n - 1]. Fields 5 to 17 are read only when field 4
    // is not empty; otherwise they stay empty. Fields 6, 16 and 17 are read
    // but mean nothing.
    std::array<std::u32string, kCommandLineFields> fields;
    bool empty = true;  // no command line was given

    // Field n (1 to 17); empty outside that range.
    std::u32string_view Field(int n) const;
};

// The program's arguments (argv without the program name) as one line,
// joined by single spaces.
std::u32string JoinArguments(const std::vector<std::string>& arguments);

CommandLine ParseCommandLine(std::u32string_view line);

// The value of a field that is a number as a whole (a sign, digits, a
// decimal point), cut to its integer part; nothing for any other field.
std::optional<std::int32_t> NumericField(std::u32string_view field);

// Fields 1, 2 and 3 are all numbers: the window keeps the command line's
// place, the saved place is neither applied nor updated, and the settings
// record is written back unchanged.
bool CommandLineLayout(const CommandLine& commandLine);

// Where the command line puts the window: a numeric height or width replaces
// the initial one; a numeric top and left place it there, otherwise it goes
// to the default place at the screen's right edge. An empty command line
// leaves the initial layout.
WindowLayout CommandLinePlacement(const CommandLine& commandLine, const WindowLayout& initial,
                                  std::int32_t screenWidthTwips);

// The saved layout fitted to a small screen (under 15000 twips wide): a left
// edge beyond 0.78 of the width moves there and the window becomes 0.22 of
// the width wide; a negative top becomes 0.166 of the screen height.
WindowLayout FitToSmallScreen(WindowLayout saved, std::int32_t screenWidthTwips,
                              std::int32_t screenHeightTwips);

// The saved layout moved, where needed, so that the whole window is on the
// screen: a layout saved on a wider screen would otherwise leave the window
// partly or wholly out of sight. A window larger than the screen starts at
// its left or top edge.
WindowLayout KeepOnScreen(WindowLayout saved, std::int32_t screenWidthTwips,
                          std::int32_t screenHeightTwips);
// The layout the main window has once start-up is done: the command line's
// placement with a command-line layout, else the saved one (already fitted).
WindowLayout StartupLayout(const CommandLine& commandLine, const WindowLayout& savedFitted,
                           std::int32_t screenWidthTwips);

}  // namespace monitor
