// Preparing worksheet text for the scan: leading whitespace, the old grand
// total at the end, and the normalising of spaces around commands, markers
// and operators.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace worksheet {

inline constexpr std::size_t kMaxWorksheetLength = 32767;

inline constexpr std::u32string_view kSyntaxWarning =
    U"Syntax Error: the operators */^\\&- can't go before bracketed expressions, only after "
    U"them. Your calculation will be in error.";

// Removes trailing line ends, digits and number characters (the grand total
// of the previous evaluation). Nothing when the text is, or becomes, one
// character long.
std::optional<std::u32string> StripTrailingNumber(std::u32string_view text);

// Spaces around commands, markers and operators as the scan expects them;
// comments stay unchanged. warn is called once for each "(" that follows
// one of the operators * / ^ \ & -.
std::u32string NormaliseWorksheet(std::u32string_view text,
                                  const std::function<void(std::u32string_view)>& warn);

// The three steps and the length limit; nothing when the text gives an
// empty result.
std::optional<std::u32string> PrepareWorksheet(
    std::u32string_view text, const std::function<void(std::u32string_view)>& warn);

}  // namespace worksheet
