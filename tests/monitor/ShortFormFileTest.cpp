// KShForms.dta split into its record and 26 letter groups and built back.
#include <gtest/gtest.h>

#include "monitor/ShortFormFile.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

// This is the defaults record from the settings tests. Here it is only text, which splitting must
// return unchanged as the part before the first group.
constexpr std::u32string_view kRecord =
    U"0 0 0 16748688 440 24735 6930 4065 11073791 1 0 0 0 0 "
    U"0 0 0 0 0 0 3986939 $ 0 0 - -- 00 TB-FORMAT-1";

// One entry for each letter, two for a few: "a\ta-word" and so on.
ShortFormGroups SmallGroups() {
    // Each group starts with CR LF, then a short form, a tab and its stored text. Group b is
    // replaced by three entries whose stored texts carry the ¡, ° and · marks, and z gains one
    // longer entry.
    ShortFormGroups groups;
    for (std::size_t i = 0; i < kLetterGroups; ++i) {
        const char32_t letter = static_cast<char32_t>(U'a' + i);
        groups[i] = std::u32string(U"\r\n") + letter + U"\t" + letter + U"-word";
    }
    groups[0] += U"\r\nab\tabout";
    groups[1] = U"\r\nb\tbe\r\nbc\tbc¡¡because°\r\nbt\tbut·";
    groups[25] += U"\r\nzzaaa\tzzaaa¡¡¡¡¡1|Dear Sir,`///Thanks°";
    return groups;
}

std::u32string SmallFile() {
    // The record is directly followed by the groups, because each group brings its own leading CR
    // LF; one final CR LF ends the file.
    return std::u32string(kRecord) + JoinShortFormGroups(SmallGroups()) + U"\r\n";
}

TEST(ShortFormFileTest, SplitsIntoTheRecordAndTheLetterGroups) {
    const ShortFormFileContent content = SplitShortFormFile(SmallFile());
    ASSERT_TRUE(content.Ok()) << content.error;
    EXPECT_EQ(content.missingLetters, U"");
    EXPECT_EQ(Utf8(content.record), Utf8(kRecord));
    const ShortFormGroups expected = SmallGroups();
    for (std::size_t i = 0; i < kLetterGroups; ++i) {
        EXPECT_EQ(Utf8(content.groups[i]), Utf8(expected[i])) << static_cast<char>('a' + i);
        EXPECT_EQ(content.groups[i].substr(0, 3), std::u32string(U"\r\n") + char32_t(U'a' + i));
        // No group keeps a trailing line end, because the file's final CR LF is removed from group
        // z when the file is split.
        EXPECT_NE(content.groups[i].back(), U'\n');
    }
}

TEST(ShortFormFileTest, LoadingThenBuildingGivesTheSameText) {
    const std::u32string file = SmallFile();
    const ShortFormFileContent content = SplitShortFormFile(file);
    ASSERT_TRUE(content.Ok()) << content.error;
    EXPECT_EQ(Utf8(BuildShortFormFile(content.record, content.groups)), Utf8(file));
}

TEST(ShortFormFileTest, LineEndsAtTheEnd) {
    const std::u32string body = std::u32string(kRecord) + JoinShortFormGroups(SmallGroups());
    struct Case {
        const char* name;
        std::u32string file;
        std::u32string lastGroupEnd;  // how group z ends
    };
    const Case cases[] = {
        {"one CR LF", body + U"\r\n", U"Thanks°"},
        {"none", body, U"Thanks°"},
        // Only one is removed at load; building drops the other.
        {"two", body + U"\r\n\r\n", U"Thanks°\r\n"},
    };
    // Splitting removes at most one final CR LF, and building removes one from z and then appends
    // its own. So all three files build to the same text.
    for (const Case& c : cases) {
        const ShortFormFileContent content = SplitShortFormFile(c.file);
        ASSERT_TRUE(content.Ok()) << c.name;
        const std::u32string& z = content.groups[25];
        EXPECT_EQ(Utf8(z.substr(z.size() - c.lastGroupEnd.size())), Utf8(c.lastGroupEnd)) << c.name;
        EXPECT_EQ(Utf8(BuildShortFormFile(content.record, content.groups)), Utf8(body + U"\r\n"))
            << c.name;
    }
}

TEST(ShortFormFileTest, BuildingRemovesOneFinalLineEnd) {
    ShortFormGroups groups = SmallGroups();
    // This extra CR LF is the one building drops before adding the final CR LF itself.
    groups[25] += U"\r\n";
    EXPECT_EQ(Utf8(BuildShortFormFile(U"rec", groups)),
              Utf8(U"rec" + JoinShortFormGroups(SmallGroups()) + U"\r\n"));
}

TEST(ShortFormFileTest, MissingLettersAreListed) {
    ShortFormGroups groups = SmallGroups();
    // Clearing groups 1 and 16 removes letters b and q. The error lists them in alphabetical
    // order.
    groups[1].clear();
    groups[16].clear();
    const ShortFormFileContent twoMissing =
        SplitShortFormFile(std::u32string(kRecord) + JoinShortFormGroups(groups) + U"\r\n");
    EXPECT_FALSE(twoMissing.Ok());
    EXPECT_EQ(twoMissing.missingLetters, U"bq");
    EXPECT_NE(twoMissing.error.find("letters b, q."), std::string::npos) << twoMissing.error;

    groups = SmallGroups();
    // The file has no final CR LF and only z is missing, so the error uses the singular wording.
    groups[25].clear();
    const ShortFormFileContent noZ =
        SplitShortFormFile(std::u32string(kRecord) + JoinShortFormGroups(groups));
    EXPECT_EQ(noZ.missingLetters, U"z");
    EXPECT_NE(noZ.error.find("the letter z."), std::string::npos) << noZ.error;

    // A file holding only the record keeps the record and reports all 26 letters as missing.
    const ShortFormFileContent onlyRecord = SplitShortFormFile(kRecord);
    EXPECT_EQ(Utf8(onlyRecord.missingLetters), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(Utf8(onlyRecord.record), Utf8(kRecord));
}

TEST(ShortFormFileTest, GroupsOutOfOrderAreRefused) {
    ShortFormGroups groups = SmallGroups();
    // After the swap every letter is still present, but the first "d" now comes before the first
    // "c", and that order is refused.
    std::swap(groups[2], groups[3]);
    const ShortFormFileContent content =
        SplitShortFormFile(std::u32string(kRecord) + JoinShortFormGroups(groups) + U"\r\n");
    EXPECT_FALSE(content.Ok());
    EXPECT_EQ(content.missingLetters, U"");
    EXPECT_NE(content.error.find("first \"d\" comes before the first \"c\""), std::string::npos)
        << content.error;
}

}  // namespace
}  // namespace monitor
