// Display Mode: a calculated worksheet replaced by a clean copy for reading,
// and put back by the next calculation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "worksheet/WorksheetHost.h"

namespace worksheet {

// Owned by the program; lives as long as it runs and is never saved.
struct DisplayModeState {
    // The current calculation was started by "Select All and Display".
    bool displayRequested = false;
    // Empty in Working Mode; in Display Mode the calculated worksheet that the
    // document showed before its display form replaced it.
    std::u32string workingModeText;

    bool InDisplayMode() const { return !workingModeText.empty(); }
    // "CCPaste" and "Select All and Calculate" work in Working Mode only.
    bool CalculateButtonsEnabled() const { return !InDisplayMode(); }
};

// At the start of every evaluation: in Display Mode the result is the
// working text itself (nothing is evaluated), Working Mode returns and the
// information pane says so. Nothing in Working Mode.
std::optional<std::u32string> ReturnToWorkingMode(DisplayModeState& state, WorksheetHost& host);

// At the end of a normal evaluation: when Display Mode was requested, the
// result is kept as the working text and its display form returned, and the
// information pane says so; otherwise the result unchanged.
std::u32string EnterDisplayModeIfRequested(DisplayModeState& state, std::u32string result,
                                           WorksheetHost& host);

// The display form of a calculated worksheet (lines end in CR LF).
std::u32string DisplayTransform(std::u32string_view text);

}  // namespace worksheet
