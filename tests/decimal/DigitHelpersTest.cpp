// The helpers of the digit-string form: cleaning, measuring, padding and
// shifting number strings.
#include <gtest/gtest.h>

#include <string>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"

namespace decimal {
namespace {

struct StringCase {
    const char* input;
    const char* expected;
};

TEST(DigitHelpers, RemoveCommasAndSpacesKeepsEveryOtherCharacter) {
    EXPECT_EQ(RemoveCommasAndSpaces("1,234 567.8"), "1234567.8");
    EXPECT_EQ(RemoveCommasAndSpaces("1\t2,"), "1\t2");
    EXPECT_EQ(RemoveCommasAndSpaces(" , "), "");
}

TEST(DigitHelpers, StripFrontZerosStopsAtTheFirstOtherCharacter) {
    const StringCase cases[] = {{"0", ""},        {"000", ""},    {"0.0", ".0"},
                                {"0.5", ".5"},    {"00.5", ".5"}, {"-05", "-05"},
                                {"-0.5", "-0.5"}, {"100", "100"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(StripFrontZeros(c.input), c.expected) << c.input;
}

TEST(DigitHelpers, StripEndZerosDoesNotLookForAPoint) {
    const StringCase cases[] = {{"1.500", "1.5"}, {"2.000", "2."}, {"100", "1"},
                                {"0.0", "0."},    {"000", ""},     {"1.05", "1.05"}};
    for (const auto& c : cases)
        EXPECT_EQ(StripEndZeros(c.input), c.expected) << c.input;
}

TEST(DigitHelpers, StripPointOffRightRemovesOnePointAtMost) {
    const StringCase cases[] = {{"0.", "0"}, {"5..", "5."}, {"5", "5"}, {".", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(StripPointOffRight(c.input), c.expected) << c.input;
}

TEST(DigitHelpers, NZerosAndNString) {
    EXPECT_EQ(NZeros(3), "000");
    EXPECT_EQ(NZeros(0), "");
    EXPECT_EQ(NZeros(-3), "");
    EXPECT_EQ(NString(3, "ab"), "ababab");
    EXPECT_EQ(NString(0, "ab"), "");
    EXPECT_EQ(NString(-1, "ab"), "");
    EXPECT_THROW(NString(20000, "ab"), OverflowError);
}

TEST(DigitHelpers, RemoveDPTakesOutTheCharacterAtAPosition) {
    struct Case {
        const char* s;
        int16_t p;
        const char* expected;
    };
    const Case cases[] = {{"1.5", 2, "15"},       {".5", 1, "5"},    {"5.", 2, "5"},
                          {"12.345", 3, "12345"}, {"1.5", 0, "1.5"}, {"1.5", 4, "1.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveDP(c.s, c.p, static_cast<int16_t>(std::string(c.s).size())), c.expected)
            << c.s << " at " << c.p;
    }
}

TEST(DigitHelpers, SigFigsCountsFromTheFirstToTheLastNonZeroDigit) {
    struct Case {
        const char* s;
        int16_t figures;
    };
    const Case cases[] = {{"0.00120", 2}, {"100", 1}, {"100.5", 4}, {"1.0", 1}, {"0", 0},
                          {"0.000", 0},   {"", 0},    {"0.0", 0},   {"-12", 3}, {".25", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(SigFigs(c.s), c.figures) << c.s;
}

TEST(DigitHelpers, ShiftDecPointMovesThePointByThePowerOfTen) {
    struct Case {
        const char* s;
        int16_t p;
        const char* expected;
    };
    const Case cases[] = {
        {"123", 3, "12300"},      {"1.2345", 3, "123.45"}, {"1.2345", 5, "12345"},
        {"1.2345", 7, "1234500"}, {"123", -2, "1.23"},     {"12.5", -3, ".0125"},
        {".5", -1, ".05"},        {".25", 2, "2.5"},       {"5.", 2, "50"},
        {"1.50", -1, ".150"},     {"1.500", 1, "1.500"},   {"1.500", 0, "1.500"},
        {"123", -3, ".123"},      {"", -2, ".00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftDecPoint(c.s, c.p), c.expected) << c.s << " by " << c.p;
}

TEST(DigitHelpers, StringsBeyondTheLimitOverflow) {
    const std::string longest(kMaxStringLength, '1');
    EXPECT_EQ(RemoveCommasAndSpaces(longest), longest);
    EXPECT_THROW(RemoveCommasAndSpaces(longest + "1"), OverflowError);
    EXPECT_EQ(ShiftDecPoint("1", 32767).size(), kMaxStringLength);
    EXPECT_THROW(ShiftDecPoint("12", 32767), OverflowError);
    EXPECT_THROW(SigFigs(longest + "1"), OverflowError);
}

}  // namespace
}  // namespace decimal
