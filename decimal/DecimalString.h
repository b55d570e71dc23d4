// Decimal number strings: numbers written out as text ("-1234.5", ".25") and
// exact or significant-figure arithmetic on them.
//
// A decimal number string has an optional leading "-", digits and at most one
// "." (which may stand first or last). Commas and spaces anywhere are
// thousands separators and are ignored. Any other character where a digit is
// read counts as the digit 0 (so "+5" reads as 05); a second point is such a
// character.
//
// Results end in the normal form: no trailing zeros after the point, no
// trailing point, "-" in front of a negative magnitude, and "0" for zero.
// Subtraction, multiplication and division drop the zero before the point of a
// result below 1 (.25); addition keeps the leading zeros its operands had
// (0.5 + 0.25 is 0.75, 007 + 1 is 008).
//
// Strings are at most 32,767 characters long; an operand, intermediate result
// or count beyond that raises OverflowError and returns nothing.
//
// Significant-figure counts are in/out: when a division needs more figures for
// a long integer part, the raised count is stored back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/Decimal96.h"

namespace decimal {

inline constexpr std::size_t kMaxStringLength = 32767;

// Helpers of the digit-string form. They apply their character rules to any
// text. Positions are 1-based.

// s without its "," and " " characters.
std::string RemoveCommasAndSpaces(std::string_view s);
// n "0" characters ("" for n <= 0).
std::string NZeros(int16_t n);
// s repeated n times ("" for n <= 0).
std::string NString(int16_t n, std::string_view s);
// s without its leading "0" characters: 00.5 gives .5, 000 gives "".
std::string StripFrontZeros(std::string_view s);
// s without its trailing "0" characters (100 gives 1: apply only to strings
// with a point).
std::string StripEndZeros(std::string_view s);
// s without a last "." (at most one character is removed).
std::string StripPointOffRight(std::string_view s);
// s without its p-th character, n being the length of s. A position outside
// 1 to n leaves s unchanged.
std::string RemoveDP(std::string_view s, int16_t p, int16_t n);
// Significant figures of an unsigned number string: 0.00120 has 2, 100 has 1.
int16_t SigFigs(std::string_view s);
// s times a power of ten: for p >= 1 by 10^(p - 1), for p <= 0 by 10^p (so 1
// and 0 leave s unchanged, 3 multiplies by 100, -2 divides by 100). s has no
// sign; trailing zeros are kept.
std::string ShiftDecPoint(std::string_view s, int16_t p);

// a + b when op is "+", otherwise a - b. Exact.
std::string LargeAdd(std::string_view op, std::string_view a, std::string_view b);
// a * b. Exact.
std::string LargeMultiply(std::string_view a, std::string_view b);
// dividend / divisor to count significant figures, the last one truncated
// (more figures for a long integer part, stored back into count). A dividend
// or divisor with a point is first cut to count + 1 characters (the divisor's
// count starting at its first significant figure; the integer part is never
// cut). A zero divisor raises DivisionByZeroError. A count below 1 counts as 1.
std::string LargeDiv(int16_t& count, std::string_view dividend, std::string_view divisor);
// The square root of x: a 29-figure seed refined by Newton steps in the long
// arithmetic (one step up to 56 figures, then as many as the count needs);
// for counts below 30 the result is cut to count significant figures. Falls back to the
// double-precision root when the seed cannot be formed (x zero, beyond the 96-bit decimal range); a
// negative x raises DomainError.
std::string SquareRoot(int16_t& count, std::string_view x);
// The square root's 28-to-29-figure seed: one Newton step in the 96-bit
// decimal from the double-precision root. Throws an Error when x is not a
// number within that type's range, or is zero or negative.
Decimal96 SquareRootSeed(std::string_view x);
// base raised to exponent, where exponent is the text the user typed and is
// compared as text: "0" gives 1, "-1" the long reciprocal, ".5" and "0.5" the
// long square root, whole exponents 1 to 120 the exact power; any other
// exponent is computed in double precision and gives "Overflow error - numbers
// too big for this operation" when that fails. A result with its point at or
// before position count is cut to count + 1 characters (an exponent part is
// kept).
std::string RTPower(int16_t& count, std::string_view base, std::string_view exponent);
// n! exactly, for the whole part (rounded down) of the number n; 1 for n < 1.
std::string FactorialUP(std::string_view n);
// n! in double precision as number text, or "Overflow error - 170! is the
// largest possible in High Precision Mode".
std::string FactorialHP(std::string_view n);

// The display form of a decimal number string. code "f" shows all figures,
// "$" two decimals always, any other number n at most n decimals (rounded half
// up). Thousands are grouped with commas; 16 or more integer digits, or a
// value below 1E-14, give exponent form (1.2E+20, 1.2E-15). A code that is
// not a number of decimals from 0 up raises InvalidNumberError.
std::string FormatLargeNumber(std::string_view s, std::string_view code);
// s with "," between the groups of three digits of its integer part.
std::string AddCommas(std::string_view s);

}  // namespace decimal
