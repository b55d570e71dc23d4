// The tips file: finding a tip by its number, stepping through the tips, the
// text written at close, files that are missing or malformed, and the tips
// that ship with the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TemporaryFolder.h"
#include "monitor/TipsFile.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

// A file of 19 tips whose texts say which tip they are. Tip 1 has two lines,
// the first ending in a number, so that a search for "2" could stop there.
std::u32string TipsFileText(std::u32string_view number) {
    std::u32string text = std::u32string(number) + U"\r\n\r\n";
    for (int n = 1; n <= kTipCount; ++n) {
        const std::u32string name = platform::Widen(std::to_string(n));
        text += name + U"\r\n";
        if (n == 1) text += U"Open the editor with F12\r\n";
        text += U"Text of tip " + name + U".\r\n\r\n";
    }
    return text;
}

std::string TextOfTip(int n) {
    return (n == 1 ? "Open the editor with F12\r\n" : "") + std::string("Text of tip ") +
           std::to_string(n) + ".";
}

struct LookUp {
    const char32_t* number;
    const char* shownNumber;
    int tip;
};

TEST(TipsFileTest, TipTextForFindsTheLineHoldingOnlyTheNumber) {
    const TipsFile tips = TipsFile::FromText(TipsFileText(U"1"));
    const LookUp cases[] = {
        {U"1", "1", 1}, {U"2", "2", 2}, {U"12", "12", 12}, {U"19", "19", 19}, {U"20", "1", 1},
        {U"0", "1", 1}, {U"", "1", 1},  {U"abc", "1", 1},  {U" 3", "1", 1},   {U"-1", "1", 1},
    };
    for (const LookUp& c : cases) {
        const Tip tip = TipTextFor(tips.TipsText(), c.number);
        EXPECT_EQ(Utf8(tip.number), c.shownNumber) << Utf8(c.number);
        EXPECT_EQ(Utf8(tip.text), TextOfTip(c.tip)) << Utf8(c.number);
    }
}

TEST(TipsFileTest, TheFirstLineIsTheNumberAndTheRestTheTips) {
    const TipsFile tips = TipsFile::FromText(TipsFileText(U"7"));
    EXPECT_EQ(Utf8(tips.TipNumber()), "7");
    EXPECT_EQ(tips.TipsText().substr(0, 11), U"\r\n\r\n1\r\nOpen");
}

TEST(TipsFileTest, NineteenShowsNineteenAndWritesTwenty) {
    TipsFile tips = TipsFile::FromText(TipsFileText(U"19"));
    const Tip tip = tips.Current();
    EXPECT_EQ(Utf8(tip.number), "19");
    EXPECT_EQ(Utf8(tip.text), TextOfTip(19));
    const auto written = tips.TextAtClose();
    ASSERT_TRUE(written.has_value());
    // The same file with the next number: the line break dropped from the
    // tips comes back as the line break that writing adds.
    EXPECT_EQ(*written, TipsFileText(U"20"));
}

TEST(TipsFileTest, TwentyIsNotFoundShowsTipOneAndWritesTwo) {
    TipsFile tips = TipsFile::FromText(TipsFileText(U"20"));
    const Tip tip = tips.Current();
    EXPECT_EQ(Utf8(tip.number), "1");
    EXPECT_EQ(Utf8(tip.text), TextOfTip(1));
    EXPECT_EQ(Utf8(tips.TipNumber()), "1");
    EXPECT_EQ(tips.TextAtClose(), TipsFileText(U"2"));
}

TEST(TipsFileTest, PreviousAndNextWrapAroundTheNineteenTips) {
    TipsFile tips = TipsFile::FromText(TipsFileText(U"1"));
    Tip tip = tips.Previous();
    EXPECT_EQ(Utf8(tip.number), "19");
    EXPECT_EQ(Utf8(tip.text), TextOfTip(19));
    tip = tips.Previous();
    EXPECT_EQ(Utf8(tip.number), "18");
    tip = tips.Next();
    tip = tips.Next();
    EXPECT_EQ(Utf8(tip.number), "1");  // 20 is not found
    EXPECT_EQ(Utf8(tip.text), TextOfTip(1));
    tip = tips.Next();
    EXPECT_EQ(Utf8(tip.number), "2");
    EXPECT_EQ(Utf8(tip.text), TextOfTip(2));
    EXPECT_EQ(tips.TextAtClose()->substr(0, 3), U"3\r\n");
}

TEST(TipsFileTest, LineFeedOnlyFilesReadAsCrLf) {
    TipsFile tips = TipsFile::FromText(platform::ToLf(TipsFileText(U"5")));
    EXPECT_EQ(Utf8(tips.Current().text), TextOfTip(5));
    EXPECT_EQ(tips.TextAtClose(), TipsFileText(U"6"));
}

struct Malformed {
    const char* name;
    std::u32string text;
    bool holdsNoTip = true;
};

// None of these may crash: each shows tip 1, the fallback text when there is
// no text where tip 1 should start, and leaves the file alone at close.
TEST(TipsFileTest, MalformedFilesFallBackAndAreNotWritten) {
    const Malformed cases[] = {
        {"empty", U""},
        {"only a number", U"5"},
        {"number and line break", U"5\r\n"},
        {"header only", U"5\r\n\r\n"},
        {"number line but no text", U"1\r\n\r\n1"},
        {"garbage", U"\r\r\n\n}{\r\n", false},
    };
    for (const Malformed& c : cases) {
        TipsFile tips = TipsFile::FromText(c.text);
        for (const Tip& tip : {tips.Current(), tips.Next(), tips.Previous()}) {
            EXPECT_EQ(Utf8(tip.number), "1") << c.name;
            EXPECT_EQ(tip.text == kNoTipsText, c.holdsNoTip) << c.name;
        }
        EXPECT_FALSE(tips.TextAtClose().has_value()) << c.name;
    }
}

// A short file with a real tip shows it, but a text of 100 characters or less
// is not written back.
TEST(TipsFileTest, AShortFileIsShownButNotWritten) {
    TipsFile tips = TipsFile::FromText(U"1\r\n\r\n1\r\nA short tip.\r\n\r\n");
    EXPECT_EQ(Utf8(tips.Current().text), "A short tip.");
    EXPECT_FALSE(tips.TextAtClose().has_value());
}

TEST(TipsFolderTest, AMissingFileHoldsNoTipsAndIsNotCreated) {
    const TemporaryFolder folder;
    TipsFile tips = TipsFile::Load(folder.Path());
    EXPECT_EQ(tips.Current().text, kNoTipsText);
    EXPECT_TRUE(tips.WriteAtClose(folder.Path()).ok);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(TipsFolderTest, ClosingReplacesTheFileWithTheNextNumber) {
    const TemporaryFolder folder;
    folder.Put(kTipsFileName, Utf8(TipsFileText(U"4")));
    TipsFile tips = TipsFile::Load(folder.Path());
    EXPECT_EQ(Utf8(tips.Current().text), TextOfTip(4));
    ASSERT_TRUE(tips.WriteAtClose(folder.Path()).ok);
    EXPECT_EQ(folder.Get(kTipsFileName), Utf8(TipsFileText(U"5")));
    EXPECT_EQ(folder.Names(), std::set<std::string>{std::string(kTipsFileName)});
}

TEST(TipsFolderTest, AFileThatCannotBeWrittenIsReported) {
    const TemporaryFolder folder;
    TipsFile tips = TipsFile::FromText(TipsFileText(U"4"));
    const FileWriteResult result = tips.WriteAtClose(folder / "missing");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(kTipsFileName), std::string::npos) << result.error;
}

// The tips the program ships: all 19 found, each under its own number, in
// CR LF lines of valid UTF-8, and written back unchanged but for the number.
TEST(ShippedTipsTest, AllNineteenTipsAreFound) {
    const std::filesystem::path folder = TABULOR_SOURCE_DATA_DIR;
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / kTipsFileName));
    const std::string bytes = TemporaryFolder::ReadBytes(folder / kTipsFileName);
    ASSERT_TRUE(platform::IsValidUtf8(bytes));
    const std::u32string text = platform::FromUtf8(bytes);
    EXPECT_EQ(platform::ToCrLf(text), text) << "every line ends in CR LF";

    TipsFile tips = TipsFile::FromText(text);
    EXPECT_EQ(Utf8(tips.TipNumber()), "1");
    std::set<std::u32string> texts;
    for (int n = 1; n <= kTipCount; ++n) {
        const std::u32string number = platform::Widen(std::to_string(n));
        const Tip tip = TipTextFor(tips.TipsText(), number);
        EXPECT_EQ(tip.number, number);
        EXPECT_GT(tip.text.size(), 40U) << n;
        EXPECT_EQ(tip.text.find(U"\r\n\r\n"), std::u32string::npos) << n;
        texts.insert(tip.text);
    }
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kTipCount));
    EXPECT_EQ(Utf8(TipTextFor(tips.TipsText(), U"20").number), "1");
    // The text after the last tip is its empty line and nothing more.
    EXPECT_EQ(text.substr(text.size() - 4), U"\r\n\r\n");
    const auto written = tips.TextAtClose();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, U"2" + text.substr(1));
}

}  // namespace
}  // namespace monitor
