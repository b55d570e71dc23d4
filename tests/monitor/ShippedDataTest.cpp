// The data files the program ships: a valid database with every letter, a
// record of defaults, an empty clip file and a dictionary file.
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "monitor/ClipFile.h"
#include "monitor/DataFiles.h"
#include "monitor/DictionaryFile.h"
#include "monitor/SettingsRecord.h"
#include "monitor/ShortFormFile.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

constexpr char kShipped[] = TABULOR_SOURCE_DATA_DIR;

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

// The text a stored expansion stands for: each back-space mark removes
// itself and the character before it.
std::u32string Rendered(std::u32string_view stored) {
    std::u32string text;
    for (char32_t c : stored) {
        if (c == U'¡') {
            if (!text.empty()) text.pop_back();
        } else {
            text += c;
        }
    }
    return text;
}

TEST(ShippedDataTest, TheDatabaseHasEveryLetterSortedAndWellFormed) {
    const std::optional<std::u32string> file = TryReadWholeFile(kShipped, "KShForms.dta");
    ASSERT_TRUE(file.has_value());
    const ShortFormFileContent content = SplitShortFormFile(*file);
    ASSERT_TRUE(content.Ok()) << content.error;
    // Written as it would be saved: nothing lost or added by a round trip.
    EXPECT_EQ(Utf8(BuildShortFormFile(content.record, content.groups)), Utf8(*file));

    for (std::size_t i = 0; i < kLetterGroups; ++i) {
        const char32_t letter = static_cast<char32_t>(U'a' + i);
        const std::u32string& group = content.groups[i];
        std::u32string previous;
        int entries = 0;
        for (std::size_t start = 0; start < group.size();) {
            ASSERT_EQ(group.substr(start, 2), U"\r\n") << Utf8(group);
            const std::size_t end = std::min(group.find(U"\r\n", start + 2), group.size());
            const std::u32string line = group.substr(start + 2, end - start - 2);
            start = end;
            ++entries;
            SCOPED_TRACE(Utf8(line));

            const std::size_t tab = line.find(U'\t');
            ASSERT_NE(tab, std::u32string::npos);
            const std::u32string shortForm = line.substr(0, tab);
            const std::u32string stored = line.substr(tab + 1);
            ASSERT_FALSE(shortForm.empty());
            EXPECT_EQ(shortForm[0], letter);
            for (char32_t c : shortForm)
                EXPECT_TRUE(c >= U'a' && c <= U'z');
            EXPECT_LT(previous, shortForm);  // ascending by character code, no repeats
            previous = shortForm;

            // Stored unchanged when the expansion begins with the short form,
            // otherwise after as many back-space marks as it has letters.
            ASSERT_TRUE(stored.starts_with(shortForm));
            const std::u32string marks(shortForm.size(), U'¡');
            const std::u32string expansion = Rendered(stored);
            if (stored.substr(shortForm.size(), marks.size()) == marks) {
                EXPECT_EQ(stored, shortForm + marks + expansion);
                EXPECT_FALSE(expansion.starts_with(shortForm));
            } else {
                EXPECT_EQ(stored, expansion);
            }
            EXPECT_NE(expansion, shortForm);
            EXPECT_FALSE(expansion.empty());
            EXPECT_EQ(stored.find_first_of(U"\r\n\t"), std::u32string::npos);
            // Built-in entries carry no Added or Activated marker.
            EXPECT_NE(stored.back(), U'°');
            EXPECT_NE(stored.back(), U'·');
        }
        EXPECT_GE(entries, 3) << static_cast<char>(letter);
        EXPECT_LE(entries, 8) << static_cast<char>(letter);
    }
    // The symbols list starts after the first entry of group x.
    EXPECT_FALSE(content.groups[23].starts_with(U"\r\nxx"));
    EXPECT_NE(content.groups[23].find(U"\r\nxx"), std::u32string::npos);
}

TEST(ShippedDataTest, TheRecordHoldsTheDefaults) {
    const std::u32string record = GetFirstLineOfFile(std::string(kShipped) + "/KShForms.dta");
    const Settings decoded = DecodeSettingsRecord(record, {}, 28800);
    const Settings defaults;
    EXPECT_EQ(decoded.window, DefaultWindowLayout(28800));
    EXPECT_EQ(decoded.fontSize, defaults.fontSize);
    EXPECT_EQ(decoded.mainWindowColour, defaults.mainWindowColour);
    EXPECT_EQ(decoded.pickListColour, defaults.pickListColour);
    EXPECT_EQ(decoded.panelColour, defaults.panelColour);
    EXPECT_EQ(decoded.worksheetNumberFormat, "$");
    EXPECT_TRUE(decoded.tail.hasMarker);
    EXPECT_EQ(decoded.tail.databaseTypeToken, U"--");
    // Every field as the program would write the defaults itself.
    Settings written = defaults;
    written.window = DefaultWindowLayout(28800);
    EXPECT_EQ(Utf8(EncodeSettingsRecord(written)), Utf8(record));
}

TEST(ShippedDataTest, ClipsAndDictionary) {
    EXPECT_EQ(TemporaryFolder::ReadBytes(std::filesystem::path(kShipped) / "TBClips.dta"),
              "Clips::\r\n");
    EXPECT_TRUE(ParseClipFile(ReadWholeFile(kShipped, "TBClips.dta")).empty());

    const DictionaryFile dictionary = SplitDictionaryFile(ReadWholeFile(kShipped, "VXDict.txt"));
    EXPECT_EQ(DictionaryCommandArguments(dictionary.command).size(), 1u);
    EXPECT_TRUE(dictionary.command.starts_with(U"/"));
    EXPECT_FALSE(dictionary.windowTitle.empty());
    // The key sequence ends in the line end that presses Enter.
    EXPECT_TRUE(dictionary.keySequence.ends_with(U"{^v}\r\n")) << Utf8(dictionary.keySequence);
}

}  // namespace
}  // namespace monitor
