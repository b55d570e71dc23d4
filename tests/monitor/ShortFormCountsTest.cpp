// The database figures of the statistics message.
#include <gtest/gtest.h>

#include "monitor/ShortFormCounts.h"

namespace monitor {
namespace {

TEST(ShortFormCountsTest, CountsEntriesAndMarkerCharacters) {
    ShortFormGroups groups;
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i] = U"\r\n" + std::u32string(1, U'a' + static_cast<char32_t>(i)) + U"x\tentry";
    groups[1] =
        U"\r\nbc\tbc\u00A1\u00A1because\u00B7\r\nbt\tbt\u00A1\u00A1but\r\nbw\tbw\u00A1\u00A1by "
        U"the way\u00B0";
    // A Pick List entry counts as Added; a marker inside a text counts too.
    groups[25] = U"\r\nzzabc\tthe clip \u00B7 with a dot\u00B0";

    const VocabularyCounts counts = CountVocabulary(groups);
    EXPECT_EQ(counts.total, 28);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.activated, 2);
    EXPECT_EQ(counts.personalVocabulary, 4);
}

TEST(ShortFormCountsTest, FirstCharacterOfAGroupIsNotCounted) {
    EXPECT_EQ(ActivePartCount(U'\u00B0', U"\u00B0ab\u00B0"), 1);
    EXPECT_EQ(ActivePartCount(U'\u00B0', U""), 0);
    EXPECT_EQ(CountEntries(U""), 0);
}

}  // namespace
}  // namespace monitor
