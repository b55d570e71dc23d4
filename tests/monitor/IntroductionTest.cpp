// The two introductions: their paragraphs, the "»" marks and exact wording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/Introduction.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

// Splits at each CR LF CR LF; the text after the last separator is the final paragraph, so N
// separators give N + 1 paragraphs and an empty text gives one empty paragraph.
std::vector<std::string> Paragraphs(const std::u32string& text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    for (std::size_t end = text.find(U"\r\n\r\n"); end != std::u32string::npos;
         end = text.find(U"\r\n\r\n", start)) {
        paragraphs.push_back(platform::ToUtf8(text.substr(start, end - start)));
        // Skips the four characters of the separator.
        start = end + 4;
    }
    paragraphs.push_back(platform::ToUtf8(text.substr(start)));
    return paragraphs;
}

struct Structure {
    bool useWorksheetOnly;
    std::size_t paragraphs;
    // One entry for each expected paragraph.
    std::vector<bool> marked;  // which paragraphs open with "» "
};

TEST(IntroductionTest, ParagraphsAreSeparatedByOneEmptyLineAndMarkedWithGuillemets) {
    // Worksheet only: 8 paragraphs, the first four marked. Full: 11 paragraphs, all marked except
    // the first and the eighth.
    const Structure cases[] = {
        {true, 8, {true, true, true, true, false, false, false, false}},
        {false, 11, {false, true, true, true, true, true, true, false, true, true, true}},
    };
    for (const Structure& c : cases) {
        // The text must be non-empty for the back() and front() checks below.
        const std::u32string text = IntroductionText(c.useWorksheetOnly);
        SCOPED_TRACE(c.useWorksheetOnly ? "worksheet only" : "full");
        // Line breaks come only in pairs, never at the ends.
        EXPECT_EQ(text.find(U"\r\n\r\n\r\n"), std::u32string::npos);
        // After ToLf, three line ends in a row in any mix of CR and LF would show as "\n\n\n".
        EXPECT_EQ(platform::ToLf(text).find(U"\n\n\n"), std::u32string::npos);
        EXPECT_NE(text.back(), U'\n');
        EXPECT_NE(text.front(), U'\r');
        const std::vector<std::string> paragraphs = Paragraphs(text);
        ASSERT_EQ(paragraphs.size(), c.paragraphs);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // No line break remains inside a paragraph, so every break in the text is part of a
            // separator.
            EXPECT_EQ(paragraphs[i].find('\r'), std::string::npos) << i;
            EXPECT_EQ(paragraphs[i].find('\n'), std::string::npos) << i;
            // U+00BB then a space; no paragraph holds the mark elsewhere.
            EXPECT_EQ(paragraphs[i].rfind("\xC2\xBB ", 0) == 0, c.marked[i]) << i;
            // The search starts at byte 1 so that the opening mark itself is not counted.
            EXPECT_EQ(paragraphs[i].find("\xC2\xBB", 1), std::string::npos) << i;
        }
    }
}

TEST(IntroductionTest, WorksheetOnlyWording) {
    const std::vector<std::string> paragraphs = Paragraphs(IntroductionText(true));
    // The wording checks index paragraphs directly, so they depend on this count of 8.
    ASSERT_EQ(paragraphs.size(), 8U);
    EXPECT_EQ(paragraphs[0],
              "\xC2\xBB Tabulor is a new type of spread-sheet program. You write each Tabulor in "
              "an editor or a word processor, formatting it as you like, then this program "
              "calculates it.");
    EXPECT_EQ(paragraphs[4], "  'This is my calculation: 7*8 = '");
    EXPECT_EQ(paragraphs[5],
              "After clicking 'Select All and Calculate,' the answer appears at the end like "
              "this:");
    EXPECT_EQ(paragraphs[6], "  'This is my calculation: 7*8 = 56.00'.");
    // Paragraph 1 need only contain this passage.
    EXPECT_NE(paragraphs[1].find(" The standard precision is 15 significant figures, but with "
                                 "'High Precision' (using <hp>) there are 29 sig. figs, and with "
                                 "'Ultra Precision' (using <up n>), any number"),
              std::string::npos);
    EXPECT_TRUE(paragraphs[7].ends_with("with this simple new way of doing calculations!"));
}

TEST(IntroductionTest, FullWording) {
    const std::vector<std::string> paragraphs = Paragraphs(IntroductionText(false));
    // The full text's checks likewise depend on its 11 paragraphs.
    ASSERT_EQ(paragraphs.size(), 11U);
    EXPECT_EQ(paragraphs[0], "Tabulor's multi-clipboard works with your 'clips':");
    // The stray quote after "Pick List." is part of the text.
    EXPECT_TRUE(paragraphs[2].ends_with("by clicking the 'P' button in Pick List.'"));
    EXPECT_EQ(paragraphs[4], "\xC2\xBB Get your typing speed for the session from the Hold menu.");
    EXPECT_EQ(paragraphs[7], "And from other tools in this program . . .");
    EXPECT_NE(paragraphs[9].find("which has over 26,000 built-in short forms"), std::string::npos);
    EXPECT_EQ(paragraphs[10], "\xC2\xBB Read up about all these things in the Help menu.");
}

}  // namespace
}  // namespace monitor
