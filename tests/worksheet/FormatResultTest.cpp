// The text of values written into worksheets, by the decimal-places setting.
#include <gtest/gtest.h>

#include "decimal/Decimal96.h"
#include "worksheet/FormatResult.h"

namespace worksheet {
namespace {

// One double-precision case: the value, the decimal-places setting passed to FormatResult, and the
// exact text expected back.
struct DoubleCase {
    double value;
    const char* setting;
    const char* expected;
};

// "$" always gives two places with comma grouping, even at 1e20. "f" gives free figures but
// switches to scientific form for 0.0001 and 3e10, while exactly 1e9 stays fixed. A digit setting
// rounds to that many places without padding: 1.5 with "2" gives "1.5", where "$" gives "1.50".
TEST(FormatResult, StandardPrecision) {
    const DoubleCase cases[] = {
        {1234.5, "$", "1,234.50"},
        {0.0001, "$", "0.00"},
        {1e12, "$", "1,000,000,000,000.00"},
        {1e20, "$", "100,000,000,000,000,000,000.00"},
        {1e-5, "$", "0.00"},
        {2.5, "f", "2.5"},
        {0.0001, "f", "1E-4"},
        {3e10, "f", "3E+10"},
        {2.5, "0", "3"},
        {0, "$", "0.00"},
        {0, "f", "0"},
        {1e9, "f", "1,000,000,000"},  // exactly 1E9 stays fixed
        {1e9 + 0.5, "f", "1.0000000005E+9"},
        {1.5, "2", "1.5"},
        {1.5, "$", "1.50"},
        {56, "$", "56.00"},
        {-1234.567, "2", "-1,234.57"},
        {1.005, "$", "1.01"},  // the 15-figure form rounds half away from zero
        {2.675, "2", "2.68"},
        {1.0 / 3, "f", "0.333333333333333"},
        {-0.001, "3", "-0.001"},
        {0.0005, "3", "5E-4"},    // below 0.001: scientific unless "$"
        {12.75, "2.9", "12.75"},  // the whole part of the setting
    };
    // The streamed value and setting identify a failing row, since the table rows carry no labels.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatResult(c.value, c.setting), c.expected) << c.value << " with " << c.setting;
    }
}

// The same rules for Decimal96 values parsed from text. "f" keeps all 28 figures, and the
// scientific switch falls at exactly 1E14 and at exactly 1E-14, both inclusive; "$" still writes
// 1E14 in full.
TEST(FormatResult, HighPrecision) {
    using decimal::Decimal96;
    struct Case {
        const char* value;
        const char* setting;
        const char* expected;
    };
    const Case cases[] = {
        {"0.3333333333333333333333333333", "$", "0.33"},
        {"0.3333333333333333333333333333", "f", "0.3333333333333333333333333333"},
        {"12345678901234.5", "f", "12,345,678,901,234.5"},
        {"100000000000000", "f", "1E+14"},  // 1E14 inclusive
        {"100000000000000", "$", "100,000,000,000,000.00"},
        {"0.00000000000001", "f", "1E-14"},  // 1E-14 inclusive
        {"0.00000000000002", "f", "0.00000000000002"},
        {"79228162514264337593543950335", "f", "7.9228162514264337593543950335E+28"},
        {"79228162514264337593543950335", "0", "8E+28"},
        {"0", "f", "0"},
        {"-2.5", "0", "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatResultHP(Decimal96::Parse(c.value), c.setting), c.expected)
            << c.value << " with " << c.setting;
    }
}

// Settings other than "$", "f" or a non-negative number throw BadDecimalPlaces from both
// formatters. The letter check is case-sensitive, so "F" is rejected.
TEST(FormatResult, BadSettingsFail) {
    EXPECT_THROW(FormatResult(1, "x"), BadDecimalPlaces);
    EXPECT_THROW(FormatResult(1, "-1"), BadDecimalPlaces);
    EXPECT_THROW(FormatResult(1, ""), BadDecimalPlaces);
    EXPECT_THROW(FormatResultHP(decimal::Decimal96(1), "abc"), BadDecimalPlaces);
    EXPECT_TRUE(IsValidDecimalPlaces("$"));
    EXPECT_TRUE(IsValidDecimalPlaces("f"));
    EXPECT_TRUE(IsValidDecimalPlaces("12"));
    EXPECT_FALSE(IsValidDecimalPlaces("F"));
}

}  // namespace
}  // namespace worksheet
