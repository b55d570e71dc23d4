/*
 * Counts the short-form figures by scanning each letter group's characters: CRs give the entries,
 * and the two marker characters, skipping each group's first character, give the Added and
 * Activated totals.
 */
#include "monitor/ShortFormCounts.h"

#include <algorithm>

namespace monitor {

std::int32_t CountEntries(std::u32string_view group) {
    return static_cast<std::int32_t>(std::count(group.begin(), group.end(), U'\r'));
}

std::int32_t ActivePartCount(char32_t marker, std::u32string_view group) {
    // An empty group or one of a single character has nothing after its first character, so it
    // counts 0.
    if (group.size() < 2) return 0;
    return static_cast<std::int32_t>(std::count(group.begin() + 1, group.end(), marker));
}

VocabularyCounts CountVocabulary(const ShortFormGroups& groups) {
    VocabularyCounts counts;
    for (const std::u32string& group : groups) {
        counts.total += CountEntries(group);
        counts.added += ActivePartCount(kAddedMarker, group);
        counts.activated += ActivePartCount(kActivatedMarker, group);
    }
    counts.personalVocabulary = counts.added + counts.activated;
    return counts;
}

}  // namespace monitor
