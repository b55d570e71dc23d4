// UTF-8, Windows-1252 and line ends at the program's boundaries.
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

namespace platform {
namespace {

TEST(TextCodec, Utf8RoundTripsEveryPlane) {
    const std::u32string text = U"a\u00e9\u20ac\u2192\U0001F600z";
    EXPECT_EQ(ToUtf8(text), "a\xc3\xa9\xe2\x82\xac\xe2\x86\x92\xf0\x9f\x98\x80z");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

TEST(TextCodec, InvalidUtf8IsReadAsWindows1252) {
    // "café €" as a Windows file writes it.
    EXPECT_EQ(FromUtf8("caf\xe9 \x80"), U"caf\u00e9 \u20ac");
    // Overlong forms and surrogates are not valid UTF-8.
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));
    EXPECT_FALSE(IsValidUtf8("\xe2\x82"));  // cut short
    EXPECT_TRUE(IsValidUtf8(""));
}

TEST(TextCodec, LineEnds) {
    EXPECT_EQ(ToCrLf(U"a\nb\r\nc\rd\n"), U"a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(ToLf(U"a\r\nb\rc\nd"), U"a\nb\nc\nd");
    EXPECT_EQ(ToLf(ToCrLf(U"x\n\ny")), U"x\n\ny");
}

TEST(TextCodec, NarrowAndWiden) {
    EXPECT_EQ(Widen("1.5E+3"), U"1.5E+3");
    EXPECT_EQ(Narrow(U"1.5\u00e9"), "1.5?");
}

}  // namespace
}  // namespace platform
