/*
 * Checks Decimal96, a signed decimal whose coefficient is at most 2^96 - 1 and whose scale, the
 * number of decimals, runs from 0 to 28, the range the FromParts test pins down. The tests walk
 * the public surface in turn: reading text with Parse, converting doubles both ways, the four
 * operators, comparison, building from parts and integers, then negation, Round, Truncate and
 * Floor. Operands are mostly parsed text, built with D, and each result is judged by its ToString
 * text, its Scale and often its sign flag, which must be clear whenever the text is "0". Excess
 * figures are rounded half to even throughout, and results that cannot fit throw OverflowError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "decimal/Decimal96.h"
#include "decimal/DecimalErrors.h"

namespace decimal {
namespace {

// Used both as input and as expected text; the range is symmetric, so its negation is valid too.
constexpr const char* kMax = "79228162514264337593543950335";  // 2^96 - 1
// The same bound as a coefficient for FromParts; one more is rejected.
constexpr Uint128 kMaxCoefficient = (Uint128{1} << 96) - 1;

// Goes through Decimal96::Parse, so a malformed or out-of-range operand throws before any operator
// runs.
Decimal96 D(const std::string& text) {
    return Decimal96::Parse(text);
}

// Any op other than '+', '-' or '*' falls through to division.
Decimal96 Apply(const Decimal96& a, char op, const Decimal96& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

// ---- Reading text ----

struct ParseCase {
    // expected is ToString's text, which drops the zero before the point and trailing fraction
    // zeros, while scale is the number of decimals stored, so the two can disagree.
    const char* text;
    const char* expected;
    int scale;
};

// Exponents fold into the scale: "1.5e3" is 15 at scale 1 moved three places, giving 1500 at scale
// 0, while "1.5E-3" becomes .0015 at scale 4; the ".4" after kMax is rounded away, leaving kMax at
// scale 0.
TEST(Decimal96Parse, ReadsNumberText) {
    const std::vector<ParseCase> cases = {
        {"0", "0", 0},
        {"-0", "0", 0},
        {"1.50", "1.5", 2},  // the scale keeps the written decimals
        {"+.25", ".25", 2},
        {"-.25", "-.25", 2},
        {"  -1,234.5  ", "-1234.5", 1},
        {"1,000,000", "1000000", 0},
        {"007", "7", 0},
        {"1.5e3", "1500", 0},
        {"1.5E-3", ".0015", 4},
        {"25e-2", ".25", 2},
        {"2.675", "2.675", 3},
        {".0000000000000000000000000001", ".0000000000000000000000000001", 28},
        {"1e-28", ".0000000000000000000000000001", 28},
        {"12.345678901234567890123456789", "12.345678901234567890123456789", 27},
        // The largest magnitude, however written.
        {kMax, kMax, 0},
        {"-79,228,162,514,264,337,593,543,950,335", "-79228162514264337593543950335", 0},
        {"7.9228162514264337593543950335E28", kMax, 0},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335", 28},
        {"79228162514264337593543950335.4", kMax, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal96 value = D(c.text);
        EXPECT_EQ(value.ToString(), c.expected);
        EXPECT_EQ(value.Scale(), c.scale);
    }
}

// Trace of the 29-figure case: "98.765432109876543210987654321" has 27 decimals, but its 29-figure
// coefficient starts with 98 and so exceeds 2^96 - 1, which starts with 79; dropping one decimal
// removes a 1, which rounds down, leaving scale 26.
TEST(Decimal96Parse, RoundsExcessFiguresHalfToEven) {
    const std::vector<ParseCase> cases = {
        // A tie goes to the even last digit, in either direction.
        {"1.00000000000000000000000000005", "1", 28},
        {"1.00000000000000000000000000015", "1.0000000000000000000000000002", 28},
        {"-1.00000000000000000000000000015", "-1.0000000000000000000000000002", 28},
        // Beyond the tie, however far, rounds up.
        {"1.000000000000000000000000000051", "1.0000000000000000000000000001", 28},
        {"1.00000000000000000000000000004999999999999999999999999", "1", 28},
        {".3333333333333333333333333333333333", ".3333333333333333333333333333", 28},
        {".6666666666666666666666666666666666", ".6666666666666666666666666667", 28},
        // 29 figures do not fit when the coefficient passes 2^96: one decimal less.
        {"98.765432109876543210987654321", "98.76543210987654321098765432", 26},
        {"7.9228162514264337593543950336", "7.922816251426433759354395034", 27},
        // Two decimals too many: the first dropped 1 keeps the 5 from being a tie.
        {"7922816251426433759354395034.51", "7922816251426433759354395035", 0},
        // Magnitudes below half of 10^-28 read as zero.
        {".00000000000000000000000000005", "0", 28},
        {".000000000000000000000000000051", ".0000000000000000000000000001", 28},
        {"12e-30", "0", 28},
        {"4.9999e-29", "0", 28},
        {"1e-100", "0", 0},
        {"-1e-100", "0", 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal96 value = D(c.text);
        EXPECT_EQ(value.ToString(), c.expected);
        EXPECT_EQ(value.Scale(), c.scale);
        EXPECT_EQ(value.IsNegative(), c.expected[0] == '-');
    }
}

// "79228162514264337593543950335.5" is a tie after the odd last digit 5, so half to even would
// carry it to 2^96, one past the range; a huge exponent such as "1e999999999999" also ends in
// OverflowError.
TEST(Decimal96Parse, RejectsMagnitudesBeyondTheRange) {
    for (const char* text :
         {"79228162514264337593543950336", "-79228162514264337593543950336",
          "79228162514264337593543950335.5", "1e29", "100000000000000000000000000000",
          "7.9228162514264337593543950336E28", "1e999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(D(text), OverflowError);
    }
}

// Surrounding spaces are accepted, as "  -1,234.5  " above shows, but inner spaces, leading,
// trailing or doubled commas, signs or points without digits, exponents without digits, a currency
// sign and hexadecimal all throw InvalidNumberError.
TEST(Decimal96Parse, RejectsTextThatIsNotANumber) {
    for (const char* text : {"", " ", "abc", ".", "-", "1.2.3", "1e", "1e+", "--1", ",1", "1,",
                             "1 2", "1,,000", "$5", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(D(text), InvalidNumberError);
    }
}

// ---- Doubles ----

struct DoubleCase {
    double value;
    const char* expected;
    int scale;
};

TEST(Decimal96FromDouble, TakesFifteenSignificantFigures) {
    const std::vector<DoubleCase> cases = {
        {0.0, "0", 0},
        {-0.0, "0", 0},
        {1.0, "1", 0},
        {-2.5, "-2.5", 1},
        {0.1, ".1", 1},
        {0.1 + 0.2, ".3", 1},
        {1.0 / 3, ".333333333333333", 15},
        {2.0 / 3, ".666666666666667", 15},
        {123456789.123456789, "123456789.123457", 6},
        {1000000000000000.25, "1000000000000000", 0},
        {1e-28, ".0000000000000000000000000001", 28},
        // Below 10^-28 the fifteen figures are rounded half to even once more.
        {1.5e-28, ".0000000000000000000000000002", 28},
        {2.5e-28, ".0000000000000000000000000002", 28},
        {5e-29, "0", 0},
        {1e-30, "0", 0},
        {1e28, "10000000000000000000000000000", 0},
        {-7.9228162514264e28, "-79228162514264000000000000000", 0},
        // 2^96 itself is out of range, but its fifteen figures are not.
        {0x1p96, "79228162514264300000000000000", 0},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        const Decimal96 value = Decimal96::FromDouble(c.value);
        EXPECT_EQ(value.ToString(), c.expected);
        EXPECT_EQ(value.Scale(), c.scale);
    }
}

// Infinities and NaN are reported as OverflowError as well, not as a separate error.
TEST(Decimal96FromDouble, RejectsValuesBeyondTheRange) {
    // The fifteen figures of 7.92281625142644e28 exceed 2^96 - 1.
    for (double value :
         {1e29, -1e29, 7.92281625142644e28, 1e300, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(Decimal96::FromDouble(value), OverflowError);
    }
}

// Each expected double is the compiler's own reading of the same digits as a literal, so the
// conversion must match that double exactly.
TEST(Decimal96ToDouble, GivesTheNearestDouble) {
    struct Case {
        const char* text;
        double expected;
    };
    // The coefficient as a double divided by a power of ten rounds twice and
    // misses the first three of these by one unit in the last place.
    const std::vector<Case> cases = {
        {"47847475235540.050976049553829", 47847475235540.050976049553829},
        {"12628.963959637973151233137215", 12628.963959637973151233137215},
        {"3390096335442579154.605606691", 3390096335442579154.605606691},
        {".1", 0.1},
        {"-.25", -0.25},
        {"0", 0.0},
        {".0000000000000000000000000001", 1e-28},
        {".3333333333333333333333333333", 0.3333333333333333333333333333},
        {kMax, 79228162514264337593543950335.0},
        {"-7.9228162514264337593543950335", -7.9228162514264337593543950335},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(D(c.text).ToDouble(), c.expected);
    }
}

// ---- Arithmetic ----

struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;
    int scale;
};

// Each result must match in text, scale and sign flag; because the flag must be clear whenever the
// text is "0", a cancelling sum such as -1.5 + 1.5 may not leave a negative zero.
void CheckArithmetic(const std::vector<ArithmeticCase>& cases) {
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal96 result = Apply(D(c.a), c.op, D(c.b));
        EXPECT_EQ(result.ToString(), c.expected);
        EXPECT_EQ(result.Scale(), c.scale);
        EXPECT_EQ(result.IsNegative(), c.expected[0] == '-');
    }
}

// An exact sum or difference takes the larger operand scale even when the extra decimals are
// zeros: -3 - 4.000 is -7 at scale 3, and -1.5 + 1.5 is 0 at scale 1.
TEST(Decimal96Arithmetic, AddsAndSubtractsExactlyWhenTheResultFits) {
    CheckArithmetic({
        {"1.5", '+', "2.25", "3.75", 2},
        {"0.1", '+', "0.2", ".3", 1},
        {"-1.5", '+', "1.5", "0", 1},
        {"1", '+', "-3.5", "-2.5", 1},
        {"-1", '+', "-2", "-3", 0},
        {"-0.5", '-', "-2", "1.5", 1},
        {"1.25", '-', "1.25", "0", 2},
        {"1", '-', ".0000000000000000000000000001", ".9999999999999999999999999999", 28},
        {"-3", '-', "4.000", "-7", 3},
        {kMax, '-', kMax, "0", 0},
        {"-79228162514264337593543950334", '-', "1", "-79228162514264337593543950335", 0},
    });
}

// Near kMax the result stays at scale 0 and rounds half to even: ...333 + 0.5 is a tie that goes
// up to the even ...334, ...334 + 0.5 stays at ...334, and kMax - .6 is ...334.4, which rounds
// down to ...334.
TEST(Decimal96Arithmetic, RoundsSumsThatDoNotFit) {
    CheckArithmetic({
        // 10 and 28 decimals need 31 figures: rounded to 27 decimals, ties to even.
        {"10", '+', ".0000000000000000000000000005", "10", 27},
        {"10", '+', ".0000000000000000000000000015", "10.000000000000000000000000002", 27},
        {"10", '+', ".0000000000000000000000000016", "10.000000000000000000000000002", 27},
        {"-10", '-', ".0000000000000000000000000015", "-10.000000000000000000000000002", 27},
        {kMax, '+', "0.4", kMax, 0},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334", 0},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334", 0},
        {kMax, '-', ".6", "79228162514264337593543950334", 0},
        {kMax, '-', "-.4", kMax, 0},
        // Aligned operands beyond 128 bits: the wide path.
        {"12345678901234567890", '+', ".0000000000000000000000000001", "12345678901234567890", 9},
        {"34028236693", '+', ".0000000000000000000000000001", "34028236693", 18},
        {"34028236692093846346337460743", '+', "1.0000000000", "34028236692093846346337460744", 0},
        // A borrow that crosses a zero 64-bit limb.
        {"1373540178634609812812467773", '-', ".0000000010000000000000000000",
         "1373540178634609812812467773", 1},
    });
}

// The product's scale is the sum of the operands' scales when that is 28 or less, so 13 + 15
// decimals give exactly 10^-28; with 14 + 15 decimals the product has 29 and is rounded to 28, so
// 5 * 10^-29 is a tie that goes to the even 0 while 15 * 10^-29 goes up to 2 * 10^-28.
TEST(Decimal96Arithmetic, MultipliesExactlyOrToTwentyEightDecimals) {
    CheckArithmetic({
        {"1.5", '*', "2", "3", 1},
        {"-1.5", '*', "2.5", "-3.75", 2},
        {"1.5", '*', "-2.5", "-3.75", 2},
        {"-2", '*', "-3", "6", 0},
        {"0", '*', "-5", "0", 0},
        {".0000000000001", '*', ".000000000000001", ".0000000000000000000000000001", 28},
        {".00000000000001", '*', ".000000000000001", "0", 28},
        {".00000000000005", '*', ".000000000000001", "0", 28},
        {".00000000000015", '*', ".000000000000001", ".0000000000000000000000000002", 28},
        {".00000000000025", '*', ".000000000000001", ".0000000000000000000000000002", 28},
        // Not a tie when digits beyond the first dropped one are non-zero.
        {".00000000000025", '*', ".0000000000000010000001", ".0000000000000000000000000003", 28},
        {".3333333333333333333333333333", '*', "3", ".9999999999999999999999999999", 28},
        {".3333333333333333333333333333", '*', ".3333333333333333333333333333",
         ".1111111111111111111111111111", 28},
        // A 57-figure product rounded to the 29 that fit.
        {"12345678901234.5678901234567", '*', "98765432109876.5432109876543",
         "1219326311370217952261850318.3", 1},
        {"281474976710656", '*', "281474976710655", "79228162514264056118567239680", 0},
    });
}

// An inexact quotient takes the largest scale whose coefficient stays below 2^96: 1 / 3 gets 28
// decimals, but 10^27 / 3 already has 27 integer figures, so only 2 decimals fit. Exact quotients
// shed trailing zeros down to the dividend's scale less the divisor's: "1.000" / ".25" is 4 at
// scale 3 - 2 = 1.
TEST(Decimal96Arithmetic, DividesToTheLargestScaleThatFits) {
    // For the tiny cases, 3 / (2 * 10^28) is 1.5 * 10^-28, a tie rounding to the even 2 at scale
    // 28, and 1 / (2 * 10^28) is a tie rounding to 0; a quotient that rounds to zero comes back at
    // scale 0.
    CheckArithmetic({
        {"1", '/', "3", ".3333333333333333333333333333", 28},
        {"2", '/', "3", ".6666666666666666666666666667", 28},
        {"10", '/', "3", "3.3333333333333333333333333333", 28},
        {"1000000000000000000000000000", '/', "3", "333333333333333333333333333.33", 2},
        {"1", '/', "7", ".1428571428571428571428571429", 28},
        {"-1", '/', "7", "-.1428571428571428571428571429", 28},
        // Exact quotients lose their trailing zeros down to the dividend's
        // scale less the divisor's.
        {"1", '/', "4", ".25", 2},
        {"10", '/', "2", "5", 0},
        {"1.50", '/', "1", "1.5", 2},
        {"1.000", '/', ".25", "4", 1},
        {"-7", '/', "2", "-3.5", 1},
        {"7", '/', "-2", "-3.5", 1},
        {"-7", '/', "-2", "3.5", 1},
        {"0", '/', "5", "0", 0},
        {"12345678901234567890", '/', "0.0000001", "123456789012345678900000000", 0},
        {kMax, '/', "1", kMax, 0},
        {kMax, '/', "3", "26409387504754779197847983445", 0},
        // Tiny quotients, a tie at the 28th decimal going to even both ways.
        {"1", '/', "20000000000000000000000000000", "0", 0},
        {"3", '/', "20000000000000000000000000000", ".0000000000000000000000000002", 28},
        {"7", '/', kMax, ".0000000000000000000000000001", 28},
        {"1", '/', kMax, "0", 0},
    });
}

// Overflow can come from rounding alone: kMax + 0.5 is a tie after the odd 5 and rounds up to
// 2^96. 39614081257132168796771975168 is 2^95, so dividing it by -.5 gives -2^96, showing negative
// results share the bound; 2^48 * 2^48 is exactly 2^96.
TEST(Decimal96Arithmetic, ThrowsOnOverflowAndDivisionByZero) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        bool divisionByZero;
    };
    const std::vector<Case> cases = {
        {kMax, '+', "0.5", false},  // rounds up to 2^96
        {kMax, '+', kMax, false},
        {"-79228162514264337593543950335", '-', "1", false},
        {"-79228162514264337593543950335", '+', "-0.5", false},
        {"8000000000000000000000000000", '*', "10", false},
        {"281474976710656", '*', "281474976710656", false},  // 2^48 * 2^48
        {"-281474976710656", '*', "281474976710656", false},
        {kMax, '/', ".1", false},
        {kMax, '/', "0.5", false},
        {"39614081257132168796771975168", '/', "-.5", false},
        {"1", '/', "0", true},
        {"0", '/', "0", true},
        {"-1", '/', "0.000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal96 a = D(c.a);
        const Decimal96 b = D(c.b);
        // Zero divisors in any spelling, 0 / 0 included, throw DivisionByZeroError rather than
        // OverflowError.
        if (c.divisionByZero) {
            EXPECT_THROW(Apply(a, c.op, b), DivisionByZeroError);
        } else {
            EXPECT_THROW(Apply(a, c.op, b), OverflowError);
        }
    }
}

// ---- Comparison ----

TEST(Decimal96Compare, ComparesNumericValues) {
    // Each case is checked both ways round and through == and < as well as <=>, so the operators
    // must agree; values compare by value whatever their scales, so 1.50 equals 1.5.
    struct Case {
        const char* a;
        const char* b;
        int expected;  // sign of a - b
    };
    const std::vector<Case> cases = {
        {"1.50", "1.5", 0},
        {"0", "0.000", 0},
        {"-1", "1", -1},
        {"0.1", "0.09", 1},
        {"-2", "-10", 1},
        {"-.0000000000000000000000000001", "0", -1},
        {".0000000000000000000000000001", "0", 1},
        {kMax, ".0000000000000000000000000001", 1},
        // Aligning these scales leaves 128 bits.
        {kMax, "7.9228162514264337593543950335", 1},
        {"34028236693", "7.9228162514264337593543950335", 1},
        {"-79228162514264337593543950335", "-7.9228162514264337593543950335", -1},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950334", 1},
        {"1.0000000000000000000000000000", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " <=> " + c.b);
        const Decimal96 a = D(c.a);
        const Decimal96 b = D(c.b);
        EXPECT_EQ(a <=> b, c.expected <=> 0);
        EXPECT_EQ(b <=> a, 0 <=> c.expected);
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a < b, c.expected < 0);
    }
}

// Negating zero and FromParts with the negative flag and a zero coefficient must both give a value
// whose sign flag is clear, that equals zero and that prints "0".
TEST(Decimal96Compare, NegativeZeroEqualsZero) {
    const Decimal96 negativeZero = -Decimal96(0);
    EXPECT_FALSE(negativeZero.IsNegative());
    EXPECT_EQ(negativeZero, Decimal96(0));
    EXPECT_EQ(negativeZero.ToString(), "0");
    EXPECT_EQ(Decimal96::FromParts(true, 0, 3), Decimal96(0));
    EXPECT_EQ(Decimal96::FromParts(true, 0, 3).ToString(), "0");
}

// ---- Text and parts ----

TEST(Decimal96ToString, WritesTheExactDigitsWithoutExponent) {
    // Values built from parts read back the same coefficient and scale even where ToString drops
    // trailing zeros: 1000 at scale 3 prints "1" but keeps coefficient 1000, and 10^28 at scale 27
    // prints "10".
    struct Case {
        bool negative;
        Uint128 coefficient;
        int scale;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {false, 5, 1, ".5"},
        {true, 25, 2, "-.25"},
        {false, 150, 2, "1.5"},
        {true, 123456, 3, "-123.456"},
        {false, 1000, 0, "1000"},
        {false, 1000, 3, "1"},
        {false, 0, 5, "0"},
        {true, 0, 0, "0"},
        {false, 1, 28, ".0000000000000000000000000001"},
        {true, 10, 28, "-.000000000000000000000000001"},
        {false, kMaxCoefficient, 0, kMax},
        {false, kMaxCoefficient, 28, "7.9228162514264337593543950335"},
        {false, kMaxCoefficient, 14, "792281625142643.37593543950335"},
        {false, Uint128{1} << 64, 0, "18446744073709551616"},
        {false, Uint128{10000000000000000000ULL} * 1000000000ULL, 27, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Decimal96 value = Decimal96::FromParts(c.negative, c.coefficient, c.scale);
        EXPECT_EQ(value.ToString(), c.expected);
        EXPECT_EQ(value.Coefficient(), c.coefficient);
        EXPECT_EQ(value.Scale(), c.scale);
    }
}

// The coefficient may not pass 2^96 - 1 and the scale must lie from 0 to 28; each part out of
// range throws OverflowError.
TEST(Decimal96FromParts, RejectsPartsOutOfRange) {
    EXPECT_THROW(Decimal96::FromParts(false, kMaxCoefficient + 1, 0), OverflowError);
    EXPECT_THROW(Decimal96::FromParts(true, 1, 29), OverflowError);
    EXPECT_THROW(Decimal96::FromParts(false, 1, -1), OverflowError);
}

TEST(Decimal96FromInteger, ConvertsExactly) {
    // Every int64_t converts exactly at scale 0, including the minimum, whose magnitude 2^63 is
    // one past the maximum but well inside 96 bits.
    struct Case {
        int64_t value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {1234567890123, "1234567890123"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Decimal96 value(c.value);
        EXPECT_EQ(value.ToString(), c.expected);
        EXPECT_EQ(value.Scale(), 0);
    }
}

// ---- Sign, rounding and whole parts ----

TEST(Decimal96Sign, NegatesAndTakesTheMagnitude) {
    // Negation and Abs leave zero unsigned and handle kMax in both directions, since the range is
    // symmetric.
    struct Case {
        const char* value;
        const char* negated;
        const char* magnitude;
    };
    const std::vector<Case> cases = {
        {"1.5", "-1.5", "1.5"},
        {"-1.5", "1.5", "1.5"},
        {"0", "0", "0"},
        {kMax, "-79228162514264337593543950335", kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ((-D(c.value)).ToString(), c.negated);
        EXPECT_EQ(D(c.value).Abs().ToString(), c.magnitude);
    }
}

// Round(n) keeps at most n decimals and rounds the rest half to even: 1.2345 to 3 is a tie after
// the even 4 and stays 1.234, while 1.2355 goes up to 1.236; a value with fewer decimals keeps its
// own scale, and a negative count throws DomainError.
TEST(Decimal96Round, RoundsHalfToEven) {
    struct Case {
        const char* value;
        int decimals;
        const char* expected;
        int scale;
    };
    const std::vector<Case> cases = {
        {"2.5", 0, "2", 0},
        {"3.5", 0, "4", 0},
        {"-2.5", 0, "-2", 0},
        {"-3.5", 0, "-4", 0},
        {"2.5000000000000000000000000001", 0, "3", 0},
        {"1.2345", 3, "1.234", 3},
        {"1.2355", 3, "1.236", 3},
        {"1.23451", 3, "1.235", 3},
        {"-1.23449", 3, "-1.234", 3},
        {".05", 1, "0", 1},
        {"-.0000000000000000000000000005", 27, "0", 27},
        {"7.9228162514264337593543950335", 0, "8", 0},
        {"7.9228162514264337593543950335", 27, "7.922816251426433759354395034", 27},
        // Fewer decimals than asked for: unchanged.
        {"1.5", 5, "1.5", 1},
        {kMax, 0, kMax, 0},
        {".1", 28, ".1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        const Decimal96 rounded = D(c.value).Round(c.decimals);
        EXPECT_EQ(rounded.ToString(), c.expected);
        EXPECT_EQ(rounded.Scale(), c.scale);
        EXPECT_EQ(rounded.IsNegative(), c.expected[0] == '-');
    }
    EXPECT_THROW(D("1.5").Round(-1), DomainError);
}

// Both results have scale 0: Truncate drops the fraction towards zero, so -.5 becomes an unsigned
// 0, while Floor moves down, so a negative value with any non-zero fraction, however small, drops
// to the next lower integer, as -10^-28 floors to -1.
TEST(Decimal96WholePart, TruncatesTowardsZeroAndFloorsDownwards) {
    struct Case {
        const char* value;
        const char* truncated;
        const char* floored;
    };
    const std::vector<Case> cases = {
        {"1.9", "1", "1"},
        {"-1.9", "-1", "-2"},
        {"-2", "-2", "-2"},
        {"-2.000", "-2", "-2"},
        {".5", "0", "0"},
        {"-.5", "0", "-1"},
        {"-.0000000000000000000000000001", "0", "-1"},
        {kMax, kMax, kMax},
        {"-7.9228162514264337593543950335", "-7", "-8"},
        {"-7922816251426433759354395033.5", "-7922816251426433759354395033",
         "-7922816251426433759354395034"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Decimal96 value = D(c.value);
        const Decimal96 truncated = value.Truncate();
        const Decimal96 floored = value.Floor();
        EXPECT_EQ(truncated.ToString(), c.truncated);
        EXPECT_EQ(truncated.Scale(), 0);
        EXPECT_EQ(truncated.IsNegative(), c.truncated[0] == '-');
        EXPECT_EQ(floored.ToString(), c.floored);
        EXPECT_EQ(floored.Scale(), 0);
    }
}

}  // namespace
}  // namespace decimal
