/*
 * Checks FormatWithMask, which writes a double or a Decimal96 through a picture mask built from
 * "#", "0", ",", "." and an exponent part, and copies other mask characters around the number. A
 * double is first cut to its 15-figure form and then rounded half away from zero to the decimals
 * the mask allows. A Decimal96 keeps all its digits, so the long masks show up to 29 figures.
 * Infinity and NaN throw OverflowError. A brute-force test runs every short mask over values of
 * every size and checks that each call returns text of bounded length.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <string>
#include <vector>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberMask.h"

namespace decimal {
namespace {

// The masks the worksheet builds: integer part + decimal part.
constexpr const char* kMoney = "#,###,###,###,##0.00";
// Up to 15 optional decimals. With no decimal to show, the point still stays, so 0.0 gives "0.".
constexpr const char* kFree = "#,###,###,###,##0.###############";
// No decimal places at all, so every value rounds to a whole number, but the trailing point is
// still written.
constexpr const char* kWhole = "#,###,###,###,##0.";
constexpr const char* kTwoPlaces = "#,###,###,###,##0.##";
// One mantissa digit, up to 15 optional mantissa decimals and an exponent with a written sign. The
// "#" exponent places add no padding.
constexpr const char* kScientific = "0.###############E+####";
// These masks give room for the 29-digit integer part and the 28-decimal fractions used in the
// Decimal96 tests.
constexpr const char* kLongFixed = "#,###,###,###,###,###,###,###,###,###,##0";
constexpr const char* kLongFree =
    "#,###,###,###,###,###,###,###,###,###,##0.#############################";
constexpr const char* kLongMoney = "#,###,###,###,###,###,###,###,###,###,##0.00";
constexpr const char* kLongWhole = "#,###,###,###,###,###,###,###,###,###,##0.";
constexpr const char* kLongScientific = "0.#############################E+####";

struct DoubleCase {
    double value;
    const char* mask;
    const char* expected;
};

// The failure message prints the double with 17 significant digits, enough to tell it from its
// neighbouring doubles.
void ExpectAll(const std::vector<DoubleCase>& cases) {
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(FormatWithMask(c.value, c.mask), c.expected)
            << std::setprecision(17) << c.value << " with \"" << c.mask << "\"";
    }
}

// -0.0 prints with no sign, while -0.001, which also rounds to zero, keeps its minus. Values up to
// 1e20 still print in full, with every group of three.
TEST(FormatWithMaskDouble, Money) {
    ExpectAll({
        {1234.5, kMoney, "1,234.50"},
        {1.5, kMoney, "1.50"},
        {0.0, kMoney, "0.00"},
        {-0.0, kMoney, "0.00"},
        {0.0001, kMoney, "0.00"},
        {1e-05, kMoney, "0.00"},
        {1e9, kMoney, "1,000,000,000.00"},
        {1e12, kMoney, "1,000,000,000,000.00"},
        {1e20, kMoney, "100,000,000,000,000,000,000.00"},
        {-1234567.891, kMoney, "-1,234,567.89"},
        // Rounded from the 15-figure form, half away from zero: the doubles
        // nearest 1.005 and 2.675 lie just below them.
        {1.005, kMoney, "1.01"},
        {2.675, kMoney, "2.68"},
        {0.125, kMoney, "0.13"},
        {-0.005, kMoney, "-0.01"},
        // A carry through the point and into a new group.
        {0.995, kMoney, "1.00"},
        {999.995, kMoney, "1,000.00"},
        // A negative value keeps its sign when it rounds to zero.
        {-0.001, kMoney, "-0.00"},
    });
}

TEST(FormatWithMaskDouble, FreeAndCountedDecimals) {
    ExpectAll({
        {2.5, kFree, "2.5"},
        {-0.75, kFree, "-0.75"},
        {123456.789, kFree, "123,456.789"},
        {0.1 + 0.2, kFree, "0.3"},
        {1.0 / 3, kFree, "0.333333333333333"},
        // No decimals to show: the point stays.
        {0.0, kFree, "0."},
        {1e9, kFree, "1,000,000,000."},
        {1e14, kFree, "100,000,000,000,000."},
        {2.5, kWhole, "3."},
        {-2.5, kWhole, "-3."},
        {0.5, kWhole, "1."},
        {0.4, kWhole, "0."},
        {1234.4, kWhole, "1,234."},
        {1.5, kTwoPlaces, "1.5"},
        {1.005, kTwoPlaces, "1.01"},
        {1.999, kTwoPlaces, "2."},
        {-0.004, kTwoPlaces, "-0."},
    });
}

// Exponent digits are padded to the number of "0"s after the sign, so 12345 with "0.00E+00" gives
// "E+04", while "####" pads nothing. Even the smallest subnormal double keeps 15 figures in its
// mantissa.
TEST(FormatWithMaskDouble, Scientific) {
    ExpectAll({
        {0.0001, kScientific, "1E-4"},
        {3e10, kScientific, "3E+10"},
        {1e9 + 0.5, kScientific, "1.0000000005E+9"},
        {123456789012.0, kScientific, "1.23456789012E+11"},
        {-2.5e-07, kScientific, "-2.5E-7"},
        {1.0 / 3 * 1e-5, kScientific, "3.33333333333333E-6"},
        {1e300, kScientific, "1E+300"},
        {7.257415615307994e+306, kScientific, "7.25741561530799E+306"},
        {std::numeric_limits<double>::denorm_min(), kScientific, "4.94065645841247E-324"},
        {3e10, "0.E+####", "3E+10"},
        {3.6e10, "0.E+####", "4E+10"},
        // Rounding the mantissa carries into the exponent.
        {9.6e10, "0.E+####", "1E+11"},
        {9.99999, "0.##E+####", "1E+1"},
        {9.995e-05, "0.##E+####", "1E-4"},
        {-9.995e-05, "0.##E+####", "-1E-4"},
        {0.000123456, "0.##E+####", "1.23E-4"},
        // "0"s pad the mantissa's decimals and the exponent; "E-" writes
        // only a minus sign.
        {12345.0, "0.00E+00", "1.23E+04"},
        {6.02214076e+23, "0.00E+00", "6.02E+23"},
        {0.0, "0.00E+00", "0.00E+00"},
        {0.012, "0.0E-00", "1.2E-02"},
        {120.0, "0.0E-00", "1.2E02"},
    });
}

// 99.99999999995 rounds at nine decimals to 100.000000000. Of those decimals, only the one "0"
// place is kept, giving "100.0". Likewise 35 / 30.4375 is 1.1499..., which rounds to "1.15".
TEST(FormatWithMaskDouble, NarrativeMasks) {
    ExpectAll({
        {12.3456789012345, "#0.0########", "12.345678901"},
        {0.5, "#0.0########", "0.5"},
        {100.0, "#0.0########", "100.0"},
        {99.99999999995, "#0.0########", "100.0"},
        // Only "#" placeholders: zero has no significant digit to show.
        {0.0, "###,###,###", ""},
        {0.4, "###,###,###", ""},
        {1234567.5, "###,###,###", "1,234,568"},
        {1e10, "###,###,###", "10,000,000,000"},
        {0.0, "##,###,###,##0", "0"},
        {0.4, "##,###,###,##0", "0"},
        {1.0, "##,###,###,##0", "1"},
        {12345.0, "##,###,###,##0", "12,345"},
        {2.5, "#0.0#", "2.5"},
        {2.555, "#0.0#", "2.56"},
        {0.004, "#0.0#", "0.0"},
        {35.0 / 30.4375, "#0.0#", "1.15"},
        {70.0 / 30.4375, "#0.0#", "2.3"},
        {400.0 / 30.4375, "#0.0#", "13.14"},
        {1.5, "#0.0######", "1.5"},
        {3.141592653589793, "#0.0######", "3.1415927"},
        {12.0, "0.0#####", "12.0"},
        {0.123456789, "0.0#####", "0.123457"},
        {59.9999999, "0.0####", "60.0"},
        {1.23456, "0.0####", "1.23456"},
        {1e-05, "0.0###", "0.0"},
        {2.00005, "0.0###", "2.0001"},
    });
}

// "0" places pad the integer part on the left, and the padding zeros are grouped like digits, so 5
// with "000,000" gives "000,005". A value longer than the mask still shows all of its digits.
TEST(FormatWithMaskDouble, ZeroPlaceholders) {
    ExpectAll({
        {5.0, "000.0", "005.0"},
        {1234.56, "000.0", "1234.6"},
        {5.0, "000,000", "000,005"},
        {1234567.0, "000,000", "1,234,567"},
        {0.5, ".##", ".5"},
        // Decimals are kept up to the last "0".
        {1.5, "0.#0", "1.50"},
        {1.5, "0.#0#", "1.50"},
    });
}

// Each non-finite value throws with both an ordinary mask and a scientific one.
TEST(FormatWithMaskDouble, InfinityAndNaNOverflow) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(FormatWithMask(value, kMoney), OverflowError) << value;
        EXPECT_THROW(FormatWithMask(value, kScientific), OverflowError) << value;
    }
}

// Masks outside the conventions: characters that are no placeholders are
// copied around the number, and a mask without placeholders shows the whole
// part.
TEST(FormatWithMaskDouble, UnconventionalMasks) {
    // A minus sign goes before any copied text, so -5 with "$#,##0.00" gives "-$5.00". An empty
    // mask rounds 5.5 half away from zero to "6".
    ExpectAll({
        {5.0, "abc", "abc5"},
        {0.0, "abc", "abc0"},
        {5.5, "", "6"},
        {-5.0, "$#,##0.00", "-$5.00"},
        {12.4, "#0 kph", "12 kph"},
        {5.0, "E+", "E+5"},
        {5.0, "...", "5..."},
        {1234.5, "0.0.0", "1234.50."},
    });
}

// Every mask of up to four characters from a small alphabet, with values of
// every size: each call returns, and its text is no longer than the digits of
// the value, their separators and the mask allow.
TEST(FormatWithMaskDouble, AnyMaskReturns) {
    // "x" stands for a character that is no placeholder.
    const std::string alphabet = "0#.,E+x";
    std::vector<std::string> masks = {""};
    // Breadth-first generation: the masks of the previous length sit at indices [begin, end), and
    // each is extended by every alphabet character. This gives 1 + 7 + 49 + 343 + 2401 = 2801
    // masks in all.
    for (std::size_t length = 1, begin = 0; length <= 4; ++length) {
        const std::size_t end = masks.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : alphabet)
                masks.push_back(masks[i] + c);
        }
        begin = end;
    }
    for (const std::string& mask : masks) {
        // -1e300 has a whole part of 301 digits, the longest text among these values.
        for (const double value : {0.0, -1.5, 123456.789, 9.5e-7, -1e300}) {
            std::string text;
            ASSERT_NO_THROW(text = FormatWithMask(value, mask)) << value << " with " << mask;
            EXPECT_LE(text.size(), 420 + mask.size()) << value << " with " << mask;
        }
    }
}

struct Decimal96Case {
    const char* value;
    const char* mask;
    const char* expected;
};

// All 29 figures of the largest value survive. The free mask keeps the trailing point when there
// are no decimals, and the money mask pads to two decimals.
TEST(FormatWithMaskDecimal96, ExactDigits) {
    const Decimal96Case cases[] = {
        {"79228162514264337593543950335", kLongFree, "79,228,162,514,264,337,593,543,950,335."},
        {"7.9228162514264337593543950335", kLongFree, "7.9228162514264337593543950335"},
        {"0.0000000000000000000000000001", kLongFree, "0.0000000000000000000000000001"},
        {"-1234.5", kLongFree, "-1,234.5"},
        {"0", kLongFree, "0."},
        {"79228162514264337593543950335", kLongMoney, "79,228,162,514,264,337,593,543,950,335.00"},
        {"-79228162514264337593543950335", kLongMoney,
         "-79,228,162,514,264,337,593,543,950,335.00"},
        {"12345678901234567890.123456789", kLongMoney, "12,345,678,901,234,567,890.12"},
        {"7.9228162514264337593543950335", kLongMoney, "7.92"},
        {"0.0000000000000000000000000001", kLongMoney, "0.00"},
        {"0", kLongMoney, "0.00"},
        {"-0", kLongMoney, "0.00"},
        {"79228162514264337593543950335", kLongFixed, "79,228,162,514,264,337,593,543,950,335"},
        {"79228162514264337593543950335", kLongScientific, "7.9228162514264337593543950335E+28"},
        {"0.0000000000000000000000000001", kLongScientific, "1E-28"},
        // All 27 figures, where a double has 15.
        {"1234567890.12345678901234567", kLongScientific, "1.23456789012345678901234567E+9"},
        {"-0.9999999999999999999999999995", kLongScientific, "-9.999999999999999999999999995E-1"},
        {"123.456", "#0.0#", "123.46"},
    };
    // Each value goes through Decimal96::Parse first, so the exact decimal digits reach the mask
    // and no 15-figure cut applies.
    for (const Decimal96Case& c : cases) {
        EXPECT_EQ(FormatWithMask(Decimal96::Parse(c.value), c.mask), c.expected)
            << c.value << " with \"" << c.mask << "\"";
    }
}

// The mask rounds half away from zero, not half to even as the arithmetic
// does.
TEST(FormatWithMaskDecimal96, RoundsHalfAwayFromZero) {
    // These values are exact decimals, so "1.005" is a true half and rounds up to "1.01". In the
    // same way, the twenty-eight 9s before ".5" carry into a new digit and a new group.
    const Decimal96Case cases[] = {
        {"1.005", kLongMoney, "1.01"},
        {"2.675", kLongMoney, "2.68"},
        {"0.125", kLongMoney, "0.13"},
        {"-0.005", kLongMoney, "-0.01"},
        {"-0.004", kLongMoney, "-0.00"},
        {"2.5", kLongWhole, "3."},
        {"3.5", kLongWhole, "4."},
        {"-2.5", kLongWhole, "-3."},
        {"9999999999999999999999999999.5", kLongWhole, "10,000,000,000,000,000,000,000,000,000."},
        {"0.9999999999999999999999999995", "0.##E+####", "1E+0"},
        {"-0.001", "#0.0#", "-0.0"},
    };
    for (const Decimal96Case& c : cases) {
        EXPECT_EQ(FormatWithMask(Decimal96::Parse(c.value), c.mask), c.expected)
            << c.value << " with \"" << c.mask << "\"";
    }
}

}  // namespace
}  // namespace decimal
