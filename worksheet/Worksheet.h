// The worksheet engines: worksheet text in, the same text with its markers
// refilled and the grand total at its end out. Lines end in CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "worksheet/DisplayMode.h"
#include "worksheet/WorksheetHost.h"

namespace worksheet {

inline constexpr std::u32string_view kOverflowMessage =
    U"Overflow error - at least one input too large. Press 'Ctrl + Z' to recover your Tabulor.";

// Standard precision (doubles, 15 figures). Never fails: an error gives the
// overflow message, or an empty text before any value was combined.
std::u32string EvaluateWorksheet(std::u32string_view text, WorksheetHost& host,
                                 DisplayModeState& display);

// High precision (28 to 29 figures). Throws on an error, unless a power
// fell back to double precision, after which the worksheet is evaluated
// again in standard precision.
std::u32string EvaluateWorksheetHP(std::u32string_view text, WorksheetHost& host,
                                   DisplayModeState& display);

// Ultra precision: divisions and roots to ultraDigits significant figures,
// which the division may raise. An error gives an empty text, or after a
// square root or double power the standard evaluation.
std::u32string EvaluateWorksheetUP(std::u32string_view text, int16_t& ultraDigits,
                                   WorksheetHost& host, DisplayModeState& display);

// The figures of "<up n>": n when "<up " is followed by a digit, else 50.
int16_t UltraDigitsOf(std::u32string_view text);

// Chooses the engine by the text: "<hp>" anywhere, else "<up", else
// standard precision.
std::u32string CalculateClipboard(std::u32string_view text, WorksheetHost& host,
                                  DisplayModeState& display);

}  // namespace worksheet
