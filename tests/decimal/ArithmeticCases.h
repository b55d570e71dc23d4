// Cases of the decimal string arithmetic (LargeAdd, LargeMultiply, LargeDiv):
// the worked examples, the edge cases and the corners where the plain column
// steps need mending, with the results worked out by hand. Shared by the
// tests of the library and of the literal reference, which must agree on
// every byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arithmetic_cases {

// One LargeAdd case: op is "+" or "-" and is passed straight to LargeAdd, a and b are the operands
// as written, result is the exact expected text and note names the corner, shown when the case
// fails.
struct AddCase {
    std::string_view op;
    std::string_view a;
    std::string_view b;
    std::string_view result;
    std::string_view note;
};

// Results are compared byte for byte, so the layout quirks are part of the contract: "+5" + "1"
// gives "06" because the plus sign's column is read as a zero digit, and ".5" + ".5" gives "1"
// because the carry crosses the point into an empty integer part.
inline constexpr AddCase kAddCases[] = {
    {"+", "0.5", "0.25", "0.75", "addition keeps the leading zero"},
    {"-", "1", "0.25", ".75", "subtraction drops it"},
    {"-", "3", "5", "-2", "negative difference"},
    {"+", "-2.5", "2.5", "0", "cancelling to zero"},
    {"+", "007", "1", "008", "addition keeps the operands' leading zeros"},
    {"-", "007", "1", "6", "subtraction strips them"},
    {"+", "99.95", "0.05", "100", "carry over the point, fraction stripped"},
    {"+", "12.", "1.5", "13.5", "operand ending in a point"},
    {"+", "1,000", "1 000", "2000", "separators"},
    {"-", "5", "5", "0", "equal operands"},
    {"+", "", "", "0", "empty operands"},
    {"+", "", "5", "5", "empty reads as zero"},
    {"-", "", "5", "-5", "empty minus a number"},
    {"+", "+5", "1", "06", "a plus sign reads as a zero digit"},
    {"+", "-3", "-4", "-7", "both negative"},
    {"+", "3", "-4", "-1", "adding a larger negative"},
    {"+", "-3", "4", "1", "negative plus larger positive"},
    {"-", "-3", "-4", "1", "negative minus smaller negative"},
    {"-", "-5", "-4", "-1", "negative minus larger negative"},
    {"-", "3", "-4", "7", "minus a negative"},
    {"-", "-3", "4", "-7", "negative minus positive"},
    {"-", "0.25", "0.75", "-.5", "negative below one"},
    {"+", "-0.5", "-0.25", "-0.75", "negative sum keeps the leading zero"},
    {"+", ".5", ".5", "1", "carry through the point into an empty integer part"},
    {"-", "1000", "0.001", "999.999", "borrow across the point"},
    {"+", "9", "1", "10", "final carry"},
    {"-", "10", "1", "9", "leading zero of a difference"},
    {"-", "0.1", "0.1000", "0", "equal values, different lengths"},
    {"+", "+5", "+5", "10", "a carry into a plus sign"},
    {"+", "1.2.3", "0", "1.203", "a second point reads as 0"},
    {"-", "1..5", "0.5", ".55", "a second point right after the first"},
    {"-", "3.", "5", "-2", "a trailing point takes no column"},
    {"+", ".", "7", "7", "a lone point"},
    {"-", "+5", "3", "2", "comparison by digit value, not character code"},
    {"-", "--7", "-3", "-4", "a second minus reads as 0 in the comparison"},
    {"+", "00", "0", "0", "zero sum with leading zeros"},
    {"-", "-0", "0", "0", "negative zero"},
    {"+", "-00", "-0.0", "0", "negative zero with zeros and a point"},
    {"+", "-", "-", "0", "bare signs"},
};

// One LargeMultiply case; the fields mean the same as in AddCase, with no op since the function
// only multiplies.
struct MultiplyCase {
    std::string_view a;
    std::string_view b;
    std::string_view result;
    std::string_view note;
};

// Worked example: "9.99" times "0.1" multiplies 999 by 1 to 999 with 2 + 1 = 3 decimals, written
// as .999 with no leading zero; "2.50" times "4" gives 10.00, shown as "10" once the fraction
// zeros go.
inline constexpr MultiplyCase kMultiplyCases[] = {
    {"0.5", "0.5", ".25", "fraction drops the leading zero"},
    {"-1.5", "2", "-3", "negative"},
    {"12", "12", "144", "whole numbers"},
    {"", "5", "0", "empty operand"},
    {"0", "123", "0", "zero"},
    {"-0", "5", "0", "negative zero"},
    {"99", "99", "9801", "row carry in front of the row"},
    {".5", "4", "2", "point in first place"},
    {"-2", "-3", "6", "two negatives"},
    {"1,000", "1 000", "1000000", "separators"},
    {"5.", "2.", "10", "trailing points"},
    {"0.001", "0.001", ".000001", "zeros after the point"},
    {"-0.5", "0.2", "-.1", "negative below one"},
    {"007", "3", "21", "leading zeros stripped"},
    {"+5", "3", "15", "a plus sign reads as a zero digit"},
    {"2.50", "4", "10", "trailing fraction zeros"},
    {"10", "10", "100", "integer zeros kept"},
    {"9.99", "0.1", ".999", "shifted rows"},
    {"123456789", "987654321", "121932631112635269", "many rows"},
    {"1.2.3", "2", "2.406", "a second point reads as 0"},
    {"--5", "2", "-10", "a second minus reads as 0"},
    {"-.", "5", "0", "no significant figure, no sign"},
    {"0.00", "-7", "0", "zero with a point"},
};

// One LargeDiv case: count is the number of figures asked for and is passed by reference,
// countAfter is the value the call must leave in it, and result is truncated, not rounded.
struct DivCase {
    int16_t count;
    std::string_view dividend;
    std::string_view divisor;
    std::string_view result;
    int16_t countAfter;
    std::string_view note;
};

// Worked example: 22 / 7 is 3.1428571428571...; ten figures give 3.142857142 and the eleventh, 8,
// is dropped rather than rounded up. For 1 / 1024 = .0009765625 at count 2 the zeros after the
// point are not figures, so the two figures kept are 9 and 7.
inline constexpr DivCase kDivCases[] = {
    {50, "1", "4", ".25", 50, "quotient below one"},
    {50, "1", "3", ".33333333333333333333333333333333333333333333333333", 50, "fifty figures"},
    {5, "2", "3", ".66666", 5, "truncated, not rounded"},
    {3, "123456", "2", "61728", 7, "long integer part raises the count"},
    {3, "1000000", "3", "333333.33", 8, "raised count gives fraction digits"},
    {50, "100", "0.5", "200", 50, "divisor with a point"},
    {50, "1", "200", ".005", 50, "divisor's trailing zeros move the point"},
    {50, "0", "7", "0", 50, "zero dividend"},
    {50, "-1", "4", "-.25", 50, "negative dividend"},
    {4, "1", "-8", "-.125", 4, "negative divisor"},
    {50, "-6", "-3", "2", 50, "two negatives"},
    {5, "0.000123456789", "1", ".00012", 5, "dividend cut to count + 1 characters"},
    {10, "22", "7", "3.142857142", 10, "integer and fraction"},
    {5, "1,000", "8", "125", 5, "separators"},
    {3, "1", "7", ".142", 3, "three figures"},
    {2, "1", "1024", ".00097", 2, "zeros after the point are not figures"},
    {50, "10", "4", "2.5", 50, "zero round inside the quotient"},
    {50, "1.5", "1.5", "1", 50, "equal operands with points"},
    {0, "2", "3", ".6", 0, "count 0 counts as 1"},
    {-5, "7", "2", "3", -5, "negative count counts as 1"},
    {2, "12345.6", "1", "12345", 7, "the cut keeps the dividend's integer part"},
    {2, "1", "12345.6", ".000081", 2, "the cut keeps the divisor's integer part"},
    {2, "1", "0.001", "1000", 5, "the divisor keeps count figures after its zeros"},
    {6, "9558338", "10", "955833", 6, "digits never brought down keep their place"},
    {5, "75", "+5", "15", 5, "a two-digit quotient digit"},
    {2, "+1", "3", ".3", 2, "leading zero of the quotient removed"},
    {3, "--6", "2", "-3", 3, "a second minus in the dividend reads as 0"},
    {3, "6", "--2", "-3", 3, "a second minus in the divisor reads as 0"},
};

// A division whose divisor has no non-zero digit; the test expects DivisionByZeroError and the
// count left exactly as passed.
struct DivByZeroCase {
    int16_t count;
    std::string_view dividend;
    std::string_view divisor;
};

// Zero divisors in several spellings: with a point, empty, signed, with a second point, a bare
// plus sign, and "-.0,0" with a separator at count 0; a zero dividend does not change the outcome.
inline constexpr DivByZeroCase kDivByZeroCases[] = {
    {50, "1", "0"},   {50, "1", "0.000"}, {50, "1", ""},  {50, "1", "-0"},
    {50, "1", "0.."}, {50, "1", "+"},     {50, "0", "0"}, {0, "5", "-.0,0"},
};

// Operands and results too long to write out, spelled with runs: "{c*n}"
// stands for the text c repeated n times, so "1{0*3}." is "1000.".
inline std::string Spell(std::string_view pattern) {
    // Expands the run notation from left to right; text outside braces is copied as it stands.
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        if (pattern[at] != '{') {
            text += pattern[at++];
            continue;
        }
        // Each run is taken to be written as {fill*n}: the star and the closing brace are searched
        // for from the brace on, and the fill may be several characters, so "{1,*16384}" expands
        // to 32,768 characters.
        const std::size_t star = pattern.find('*', at);
        const std::size_t close = pattern.find('}', star);
        const std::string_view fill = pattern.substr(at + 1, star - at - 1);
        // n is read as a decimal integer with std::stoi.
        const int times = std::stoi(std::string(pattern.substr(star + 1, close - star - 1)));
        for (int i = 0; i < times; ++i)
            text += fill;
        // Copying resumes just past the closing brace.
        at = close + 1;
    }
    return text;
}

// Whether a long case must return a result or throw OverflowError.
enum class Outcome { kResult, kOverflow };

// op is "+" or "-" (LargeAdd), "*" (LargeMultiply) or "/" (LargeDiv with
// count).
struct LongCase {
    // a, b and result are run patterns expanded with Spell before use; count reaches only
    // LargeDiv, and result is empty for overflow cases.
    std::string_view op;
    int16_t count;
    std::string_view a;
    std::string_view b;
    Outcome outcome;
    std::string_view result;
    std::string_view note;
};

// The length limit is 32,767 characters, the largest int16_t: "{9*32766}" + "1" gives 1 followed
// by 32,766 zeros, exactly 32,767 characters, while "{9*32767}" + "1" would need 32,768 and
// overflows. For products the check adds the operands' lengths, point included: ".{0*32763}5" has
// 32,765 characters, so times "2" totals 32,766 and passes, but times "200" totals 32,768 and
// overflows.
inline constexpr LongCase kLongCases[] = {
    {"+", 0, "{1*32768}", "1", Outcome::kOverflow, "", "operand too long"},
    {"+", 0, "{1,*16384}", "1", Outcome::kOverflow, "", "separators count in the raw length"},
    {"+", 0, "{1*32767}", "1", Outcome::kResult, "{1*32766}2", "longest operand"},
    {"+", 0, "{9*32767}", "1", Outcome::kOverflow, "", "carry digit past the limit"},
    {"+", 0, "{9*32766}", "1", Outcome::kResult, "1{0*32766}", "carry digit up to the limit"},
    {"+", 0, "{1*16384}", ".{1*16383}", Outcome::kOverflow, "", "aligned length past the limit"},
    {"+", 0, "{1*16383}", ".{1*16383}", Outcome::kResult, "{1*16383}.{1*16383}",
     "aligned length at the limit"},
    {"-", 0, "1{0*32766}", "1", Outcome::kResult, "{9*32766}", "long borrow"},
    {"+", 0, "-{9*32766}", "-1", Outcome::kOverflow, "", "the sign counts in the length"},
    {"+", 0, "-{9*32765}", "-1", Outcome::kResult, "-1{0*32765}", "a signed result at the limit"},
    {"*", 0, "1{0*32764}", "10", Outcome::kResult, "1{0*32765}", "product size at the limit"},
    {"*", 0, "1{0*32765}", "10", Outcome::kOverflow, "", "product size past the limit"},
    {"*", 0, ".{0*32763}5", "2", Outcome::kResult, ".{0*32762}1", "long fraction"},
    {"*", 0, ".{0*32763}5", "200", Outcome::kOverflow, "",
     "the size limit counts the operands' characters, point included"},
    {"*", 0, "{0*20000}", "{1*20000}", Outcome::kResult, "0", "zero needs no size check"},
    {"*", 0, "{1*16384}", "{1*16384}", Outcome::kOverflow, "", "two halves past the limit"},
    {"/", 50, "1{0*32766}", ".1", Outcome::kOverflow, "", "rounds past the limit"},
    {"/", 32767, "1", "3", Outcome::kOverflow, "", "point and digits past the limit"},
    {"/", 32766, "1", "3", Outcome::kResult, ".{3*32766}", "result at the limit"},
    {"/", 32767, "1", "101", Outcome::kOverflow, "", "a last round with two digits"},
    {"/", 50, "{1*32768}", "0", Outcome::kOverflow, "",
     "operand length is checked before the divisor"},
};

}  // namespace arithmetic_cases
