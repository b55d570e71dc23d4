// KShForms.dta as text: the settings record on the first line, then one
// short-form entry a line, letter group a first and z last, and one CR LF
// at the end. In memory each letter group is the concatenation of CR LF and
// entry line for each of its entries: it begins with a line break and has
// none at its end.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace monitor {

inline constexpr std::size_t kLetterGroups = 26;

// Indexed by letter: [0] is "a", [25] is "z".
using ShortFormGroups = std::array<std::u32string, kLetterGroups>;

struct ShortFormFileContent {
    std::u32string record;  // the first line, without its line end
    ShortFormGroups groups;
    // Letters that have no entry, in order; the groups are unusable then.
    std::u32string missingLetters;
    // Why the groups are unusable, for the user; empty when they are fine.
    // The file must then be left as it is.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Each group starts at the first CR LF followed by its letter and runs to
// the start of the next letter's group (z to the end of the text, less one
// final CR LF). A letter without a line, or groups out of order, make the
// whole file unusable.
ShortFormFileContent SplitShortFormFile(std::u32string_view text);

// The groups a to z one after the other.
std::u32string JoinShortFormGroups(const ShortFormGroups& groups);

// The whole file: the record and the groups, less one final CR LF, then one
// CR LF.
std::u32string BuildShortFormFile(std::u32string_view record, const ShortFormGroups& groups);

}  // namespace monitor
