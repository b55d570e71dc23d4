// The display form of decimal number strings: decimals, thousands commas and
// exponent form.
#include <gtest/gtest.h>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"

namespace decimal {
namespace {

struct FormatCase {
    const char* number;
    const char* code;
    const char* expected;
};

void ExpectFormats(const FormatCase* begin, const FormatCase* end) {
    for (const FormatCase* c = begin; c != end; ++c) {
        EXPECT_EQ(FormatLargeNumber(c->number, c->code), c->expected)
            << c->number << " with \"" << c->code << "\"";
    }
}

TEST(FormatLargeNumber, FreeMoneyAndFixedDecimals) {
    const FormatCase cases[] = {
        {"1234567.891", "f", "1,234,567.891"},
        {".5", "f", "0.5"},
        {"123", "f", "123"},
        {"5", "$", "5.00"},
        {"5.5", "$", "5.50"},
        {"5.25", "$", "5.25"},
        {"5.255", "$", "5.26"},
        {"5.995", "$", "6.00"},
        {"1234.5", "$", "1,234.50"},
        {"9.996", "2", "10.00"},  // decimals are counted in the rounded number
        {"2.5", "2", "2.5"},
        {"2.995", "2", "3"},
        {"2.5", "0", "3"},
        {"2.4", "0", "2"},
        {"-1.236", "2", "-1.24"},  // negatives round on their magnitude
        {"-1.234", "2", "-1.23"},
        {"-123456", "f", "-123,456"},
        {"0.75", "$", "0.75"},
        {"0", "$", "0.00"},
        {"0", "f", "0"},
        {"2.5", "2.5", "2.5"},  // a code is rounded half to even: 2 decimals
        {"1.23456", "3.5", "1.2346"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatLargeNumber, ExponentFormForVeryLargeAndVerySmallNumbers) {
    const FormatCase cases[] = {
        {"123456789012345", "f", "123,456,789,012,345"},  // 15 digits stay ordinary
        {"1234567890123456", "f", "1.234567890123456E+15"},
        {"1234567890123456", "$", "1.23E+15"},
        {"1267650600228229401496703205376", "f", "1.267650600228229401496703205376E+30"},
        {"12345678901234567.5", "2", "1.23E+16"},
        {".00000000000001", "f", "0.00000000000001"},  // 13 zeros after the point
        {".000000000000001", "f", "1E-15"},
        {".0000000000000012", "f", "1.2E-15"},
        {"-.0000000000000012", "$", "-1.20E-15"},
        {"9999999999999999", "2", "1.00E+16"},  // the mantissa rounds up to 10
        {"9999999999999999", "0", "1E+16"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatLargeNumber, NumbersReadFromTextAreTakenInNormalForm) {
    const FormatCase cases[] = {
        {"007", "f", "7"},      {"00.75", "f", "0.75"}, {"5.000", "f", "5"},
        {"5.000", "$", "5.00"}, {"0.000", "f", "0"},    {".00000000000000000", "$", "0.00"},
        {"-0", "f", "0"},       {"-0.00", "$", "0.00"}, {"0000000000000000001234", "f", "1,234"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatLargeNumber, BadCodesFail) {
    EXPECT_THROW(FormatLargeNumber("5", "x"), InvalidNumberError);
    EXPECT_THROW(FormatLargeNumber("5", ""), InvalidNumberError);
    EXPECT_THROW(FormatLargeNumber("5", "-1"), InvalidNumberError);
    EXPECT_THROW(FormatLargeNumber("5", "40000"), OverflowError);
}

TEST(AddCommas, GroupsTheIntegerPartOnly) {
    const FormatCase cases[] = {
        {"1234", "", "1,234"},          {"123", "", "123"}, {"123456.7890", "", "123,456.7890"},
        {"-1234567", "", "-1,234,567"}, {"", "", ""},       {".12345", "", ".12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddCommas(c.number), c.expected) << c.number;
}

}  // namespace
}  // namespace decimal
