// The short-form database's figures for the statistics message: entries,
// and the Added and Activated marker characters counted in the letter
// groups (characters, not lines: a marker inside an expansion counts too).
#pragma once

#include "monitor/ShortFormFile.h"
#include "monitor/TypingStatistics.h"

namespace monitor {

inline constexpr char32_t kAddedMarker = U'\u00B0';      // °
inline constexpr char32_t kActivatedMarker = U'\u00B7';  // ·

// The entries of a letter group: its CR characters.
std::int32_t CountEntries(std::u32string_view group);
// How often the character occurs in the group from its second character on.
std::int32_t ActivePartCount(char32_t marker, std::u32string_view group);
// Totals over a to z; the personal vocabulary is Added + Activated.
VocabularyCounts CountVocabulary(const ShortFormGroups& groups);

}  // namespace monitor
