// TBClips.dta read into clips and written back.
#include <gtest/gtest.h>

#include "monitor/ClipFile.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

using Clips = std::vector<std::u32string>;

// Compared as UTF-8 strings so a failure prints readable text.
std::vector<std::string> Utf8(const Clips& clips) {
    std::vector<std::string> texts;
    for (const std::u32string& clip : clips)
        texts.push_back(platform::ToUtf8(clip));
    return texts;
}

// Gives "clip 1" to "clip n", distinct and non-empty, so none is skipped when read back.
Clips Numbered(int count) {
    Clips clips;
    for (int i = 1; i <= count; ++i)
        clips.push_back(U"clip " + platform::Widen(std::to_string(i)));
    return clips;
}

TEST(ClipFileTest, ReadsUpToTwelveClips) {
    struct Case {
        const char* name;
        std::u32string file;
        Clips clips;
    };
    // Together the cases show the reader keeps at most twelve clips, skips empty ones, drops text
    // after the last separator and reads clips even without the header.
    const Case cases[] = {
        {"no clips", U"Clips::\r\n", {}},
        {"empty file", U"", {}},
        {"one", U"Clips::hello|#|\r\n", {U"hello"}},
        {"line breaks and tabs",
         U"Clips::Dear Sir,\r\n\tThanks|#|\r\n\r\nabc\r\n|#|a\tb|#|\r\n",
         {U"Dear Sir,\r\n\tThanks", U"\r\n\r\nabc\r\n", U"a\tb"}},
        {"twelve", BuildClipFile(Numbered(12)), Numbered(12)},
        {"thirteen: the last is ignored", BuildClipFile(Numbered(13)), Numbered(12)},
        {"text after the last separator ignored", U"Clips::a|#|b|#|unfinished", {U"a", U"b"}},
        {"no separator", U"Clips::just text\r\n", {}},
        {"header missing: nothing lost", U"first|#|second|#|\r\n", {U"first", U"second"}},
        {"empty clips skipped", U"Clips::|#|a|#||#|b|#|\r\n", {U"a", U"b"}},
        {"beyond ASCII", U"Clips::caf\u00E9 \u20AC 😀|#|\r\n", {U"caf\u00E9 \u20AC 😀"}},
    };
    // The case name is printed with a failure to say which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(ParseClipFile(c.file)), Utf8(c.clips)) << c.name;
}

TEST(ClipFileTest, WritesTheHeaderEachClipWithItsSeparatorAndALineEnd) {
    EXPECT_EQ(BuildClipFile({}), U"Clips::\r\n");
    // Clip text is written as it stands, line ends and tabs included; only the header, the
    // separators and the final CR LF are added.
    EXPECT_EQ(BuildClipFile({U"a\r\nb", U"\tc"}), U"Clips::a\r\nb|#|\tc|#|\r\n");
    const Clips clips = {U"one", U"two\r\nlines\r\n", U"tab\there", U"\r\n"};
    // A clip holding only a line end comes back, since it is not empty.
    EXPECT_EQ(Utf8(ParseClipFile(BuildClipFile(clips))), Utf8(clips));
}

// The format has no escape for its separator.
TEST(ClipFileTest, AClipHoldingTheSeparatorComesBackCut) {
    // The separator inside the clip splits it into two clips, "a" and "b".
    EXPECT_EQ(Utf8(ParseClipFile(BuildClipFile({U"a|#|b"}))), Utf8(Clips{U"a", U"b"}));
}

}  // namespace
}  // namespace monitor
