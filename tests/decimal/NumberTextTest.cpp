/*
 * Checks NumberText, which writes a double with at most 15 significant figures and a Decimal96
 * with all its digits. Both forms drop trailing zeros and the zero before the point. A double
 * takes exponent form, with at least two exponent digits, when its rounded value is below 1E-4 or
 * at least 1E15; a Decimal96 never does in these cases. Infinity and NaN throw OverflowError.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberText.h"

namespace decimal {
namespace {

struct DoubleCase {
    double value;
    const char* expected;
};

// Negative zero loses its sign. 0.0001 still prints in fixed form, and 1e14 prints as all 15 of
// its digits.
TEST(NumberTextDouble, FixedForm) {
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3628800.0, "3628800"},
        {-1234.5678, "-1234.5678"},
        {12.5, "12.5"},
        // No zero before the point.
        {0.5, ".5"},
        {-0.5, "-.5"},
        {0.001, ".001"},
        {0.0001, ".0001"},
        {0.00012345, ".00012345"},
        // At most 15 figures, trailing zeros dropped.
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        // Rounding to 15 figures moves the exponent up to -4.
        {9.999999999999999e-05, ".0001"},
    };
    for (const DoubleCase& c : cases) {
        // Seventeen digits are printed so that neighbouring doubles differ in a failure message.
        EXPECT_EQ(NumberText(c.value), c.expected) << std::setprecision(17) << c.value;
    }
}

// Exponents always carry a sign and are padded to two digits, so 1e-05 gives "1E-05", while 1e100
// needs three digits.
TEST(NumberTextDouble, ExponentForm) {
    const DoubleCase cases[] = {
        {1e-05, "1E-05"},
        {-2.5e-07, "-2.5E-07"},
        {1.5e20, "1.5E+20"},
        {1e15, "1E+15"},
        // Rounding to 15 figures moves the exponent up to 15.
        {999999999999999.9, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        // 20! and 170! as products of doubles.
        {2432902008176640000.0, "2.43290200817664E+18"},
        {7.257415615307994e+306, "7.25741561530799E+306"},
        {1e100, "1E+100"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.expected) << std::setprecision(17) << c.value;
    }
}

TEST(NumberTextDouble, InfinityAndNaNOverflow) {
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(NumberText(-std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(NumberText(std::numeric_limits<double>::quiet_NaN()), OverflowError);
}

// Even 28 decimals stay in fixed form, and "1.50" loses its trailing zero to give "1.5".
TEST(NumberTextDecimal96, ExactDigitsWithoutExponent) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"0.5", ".5"},
        {"-0.25", "-.25"},
        {"1.50", "1.5"},
        {"100", "100"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-7.9228162514264337593543950335", "-7.9228162514264337593543950335"},
        {"0.0000000000000000000000000001", ".0000000000000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(Decimal96::Parse(c.value)), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace decimal
