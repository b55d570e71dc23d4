// Square roots, powers and factorials of decimal number strings.
#include <gtest/gtest.h>

#include <string>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"

namespace decimal {
namespace {

// The square root of 2 to 60 figures, worked out independently.
constexpr const char* kRootTwo = "1.41421356237309504880168872420969807856967187537694807317667";
// The text RTPower returns, rather than throws, when its double branch fails.
constexpr const char* kPowerOverflow = "Overflow error - numbers too big for this operation";

struct PowerCase {
    int16_t count;
    const char* base;
    const char* exponent;
    const char* expected;
};

// The exponent's text picks the branch. Whole-number text such as "100" or "-1" takes the exact
// long arithmetic, so 3 ^ -1 gives 50 threes. "0.50" and "-1.0" take the double branch and give at
// most 15 figures.
TEST(RTPower, ChoosesItsBranchByTheExponentText) {
    const PowerCase cases[] = {
        {50, "2", "100", "1267650600228229401496703205376"},  // exact, all digits
        {50, "2", "0", "1"},
        {50, "2", "0.50", "1.4142135623731"},   // not ".5" as text: double precision
        {50, "3", "-1.0", ".333333333333333"},  // not "-1" as text
        {50, "3", "-1", ".33333333333333333333333333333333333333333333333333"},
        {50, "2", "-2", ".25"},
        {50, "-2", "3", "-8"},
        {50, "-2", "2", "4"},
        {50, "1.50", "2", "2.25"},
        {50, ".5", "3", ".125"},
        {50, "0", "5", "0"},
        {50, "-0", "3", "0"},
        {50, "1,000", "2", "1000000"},
        {50, "10", "400", kPowerOverflow},  // beyond a double
        {50, "-8", "0.3", kPowerOverflow},  // no real power
        {50, "0", "-2", kPowerOverflow},
        {50, "1e40", "1.5", kPowerOverflow},  // beyond the 96-bit decimal
    };
    for (const auto& c : cases) {
        // Each call gets its own count variable, as the call takes the count by reference.
        int16_t count = c.count;
        EXPECT_EQ(RTPower(count, c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
    }
}

// The count is reset between calls, because a call may change it. Both ".5" and "0.5" give 51
// characters: the point plus 50 figures.
TEST(RTPower, HalfGivesTheLongSquareRoot) {
    int16_t count = 50;
    EXPECT_EQ(RTPower(count, "2", ".5"), std::string(kRootTwo).substr(0, 51));
    count = 50;
    EXPECT_EQ(RTPower(count, "2", "0.5"), std::string(kRootTwo).substr(0, 51));
}

// With count 3, "3.375" is cut to 4 characters, "3.37"; "-3.375" gives "-3.3". "15227.56" has its
// point at position 6, past count 2, so it is left whole. The exponent form cuts only its
// mantissa.
TEST(RTPower, CutsTheResultToCountPlusOneCharacters) {
    const PowerCase cases[] = {
        {3, "1.5", "3", "3.37"},        // 3.375: the point is within the count, nothing rounded
        {5, "1.5", "3", "3.375"},       // short enough
        {3, "-1.5", "3", "-3.3"},       // the sign counts as a character
        {2, "123.4", "2", "15227.56"},  // the point stands past the count: no cut
        {50, "1.1", "120", "92709.068817830061978520606494193845859707401497097"},
        {5, "10", "20.5", "3.1622E+20"},  // exponent form keeps its exponent
    };
    for (const auto& c : cases) {
        int16_t count = c.count;
        EXPECT_EQ(RTPower(count, c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
    }
}

// These failures are thrown rather than returned as text: a 300-digit base overflows, "abc" is no
// number, zero to a negative power divides by zero, and -4 has no real square root.
TEST(RTPower, FailuresOutsideTheDoubleBranchReachTheCaller) {
    int16_t count = 50;
    EXPECT_THROW(RTPower(count, std::string(300, '9'), "120"), OverflowError);
    EXPECT_THROW(RTPower(count, "2", "abc"), InvalidNumberError);
    EXPECT_THROW(RTPower(count, "0", "-1"), DivisionByZeroError);
    EXPECT_THROW(RTPower(count, "-4", ".5"), DomainError);
}

// "2" to count 50 gives a point and 50 figures, and the count comes back unchanged. 1E40 falls
// outside the seed's range, so its root comes back in exponent form as "1E+20".
TEST(SquareRoot, RefinesTheSeedInTheLongArithmetic) {
    int16_t count = 50;
    EXPECT_EQ(SquareRoot(count, "4"), "2");
    EXPECT_EQ(SquareRoot(count, "2"), std::string(kRootTwo).substr(0, 51));
    EXPECT_EQ(count, 50);
    count = 50;
    EXPECT_EQ(SquareRoot(count, "0"), "0");  // no seed for zero: the double root
    count = 50;
    EXPECT_EQ(SquareRoot(count, "1" + std::string(40, '0')), "1E+20");  // beyond the seed's range
    count = 50;
    EXPECT_EQ(SquareRoot(count, ".0001"), ".01");
}

// Treats "0" and any text starting with "-" as not positive. This relies on zero being written as
// exactly "0".
bool Positive(const std::string& s) { return s != "0" && s.front() != '-'; }

TEST(SquareRoot, LargeCountsAreExactlyTruncated) {
    for (const int16_t figures : {int16_t{57}, int16_t{120}, int16_t{500}}) {
        for (const char* x : {"2", "12345.678", ".0005", "99999999999999999999"}) {
            int16_t count = figures;
            const std::string root = SquareRoot(count, x);
            ASSERT_LE(SigFigs(root), figures) << x;
            // root^2 <= x < (root + one unit in its last figure)^2; the
            // root's first figure stands at 10^magnitude.
            const std::size_t point = root.find('.');
            // For example, the root of ".0005" is ".02236...". There find_first_not_of('0', 1) is
            // 2, so its first figure stands at 10^-2. For "1.414..." the point is at index 1,
            // giving 10^0.
            const int magnitude =
                point == std::string::npos ? static_cast<int>(root.size()) - 1
                : point > 0                ? static_cast<int>(point) - 1
                                           : -static_cast<int>(root.find_first_not_of('0', 1));
            // This is the place value of the last allowed figure. With magnitude 0 and 57 figures,
            // p is -56, and the point of "1" moves 56 places left to give 10^-56.
            const std::string unit = ShiftDecPoint("1", static_cast<int16_t>(magnitude - figures + 1));
            const std::string above = LargeAdd("+", root, unit);
            // root squared minus x must not be positive.
            EXPECT_FALSE(Positive(LargeAdd("-", LargeMultiply(root, root), x))) << x << " " << root;
            // Adding one unit in the last figure must overshoot, which proves the root was
            // truncated and not rounded.
            EXPECT_TRUE(Positive(LargeAdd("-", LargeMultiply(above, above), x))) << x << " " << root;
            EXPECT_EQ(count, figures);
        }
    }
}

// Figures count from the first significant digit, so ".0141" to count 3 keeps 1, 4 and 1 after the
// leading zero.
TEST(SquareRoot, SmallCountsGiveThatManyCorrectFigures) {
    struct Case {
        int16_t count;
        const char* x;
        const char* expected;
    };
    const Case cases[] = {
        {5, "2", "1.4142"},
        {1, "2", "1"},
        {29, "2", "1.4142135623730950488016887242"},
        {5, "12345678", "3513.6"},
        {2, "12345678", "3513"},  // the whole part is never cut
        {3, "0.0002", ".0141"},
    };
    for (const auto& c : cases) {
        int16_t count = c.count;
        EXPECT_EQ(SquareRoot(count, c.x), c.expected) << c.x << " to " << c.count;
        EXPECT_EQ(count, c.count) << c.x;
    }
}

TEST(SquareRoot, NegativeAndMalformedNumbersFail) {
    int16_t count = 50;
    EXPECT_THROW(SquareRoot(count, "-4"), DomainError);
    EXPECT_THROW(SquareRoot(count, "abc"), InvalidNumberError);
}

// The fraction is cut off, so "5.9" gives 5!. Zero and negatives give 1, and commas are removed
// first. 1000! has 2568 digits and 249 trailing zeros, so its last nonzero digit is at index 2318.
TEST(Factorial, ExactFactorialOfTheWholePart) {
    struct Case {
        const char* n;
        const char* expected;
    };
    const Case cases[] = {{"5.9", "120"}, {"0", "1"},        {"-3", "1"},
                          {"-0.5", "1"},  {"10", "3628800"}, {"20", "2432902008176640000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FactorialUP(c.n), c.expected) << c.n;
    const std::string thousand = FactorialUP("1000");
    EXPECT_EQ(thousand.size(), 2568u);
    EXPECT_EQ(thousand.substr(0, 12), "402387260077");
    EXPECT_EQ(thousand.find_last_not_of('0'), 2568u - 249 - 1);  // 249 trailing zeros
    EXPECT_EQ(FactorialUP("1,000"), thousand);
}

// 9273! has 32764 digits, just under the 32767-character limit. 40000 does not fit a 16-bit count
// at all.
TEST(Factorial, LimitsOfTheExactFactorial) {
    EXPECT_EQ(FactorialUP("9273").size(), 32764u);  // the largest that fits
    EXPECT_THROW(FactorialUP("9999"), OverflowError);
    EXPECT_THROW(FactorialUP("40000"), OverflowError);  // beyond a 16-bit count
    EXPECT_THROW(FactorialUP("abc"), InvalidNumberError);
}

// The double factorial gives at most 15 figures and takes exponent form past 1E15, so 20! loses
// digits while 10! stays exact. 171! is beyond a double and comes back as a message string, not an
// exception.
TEST(Factorial, DoublePrecisionFactorial) {
    struct Case {
        const char* n;
        const char* expected;
    };
    const Case cases[] = {
        {"170", "7.25741561530799E+306"},
        {"171", "Overflow error - 170! is the largest possible in High Precision Mode"},
        {"20", "2.43290200817664E+18"},
        {"10", "3628800"},
        {"5.5", "120"},
        {"0", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FactorialHP(c.n), c.expected) << c.n;
}

}  // namespace
}  // namespace decimal
