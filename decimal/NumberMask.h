// Formatting a number with a mask such as "#,###,###,###,##0.00",
// "0.###############E+####" or "#0.0#":
//   "0"  a digit that is always written (zeros fill up to the count of "0"s);
//   "#"  a digit written only when significant;
//   ","  between integer placeholders: group the integer part in threes;
//   "."  the decimal point, always written in fixed form, so a value with no
//        decimals to show ends in "." (callers remove it where they want);
//        in exponent form a point with no decimals after it is left out;
//   "E+" / "E-"  exponent form: one significant digit before the point (as
//        many as the mask has integer "0"s), then "E", the exponent's sign
//        (always for "E+", only "-" for "E-") and its digits, padded to the
//        count of "0"s that follow.
// The integer part always shows all its digits. Decimals are rounded half
// away from zero to the count of "0" and "#" placeholders after the point;
// trailing zeros past the "0" placeholders are dropped. A negative value is
// written with a leading "-" (so -0.001 with two decimals is -0.00); zero
// never has a sign.
#pragma once

#include <string>
#include <string_view>

#include "decimal/Decimal96.h"

namespace decimal {

// The double is first taken to its 15-significant-figure decimal form, then
// rounded to the mask: 1.005 with two decimals is 1.01, 2.675 is 2.68.
// Throws OverflowError for an infinity or NaN.
std::string FormatWithMask(double value, std::string_view mask);

// The exact digits of the value, rounded to the mask.
std::string FormatWithMask(const Decimal96& value, std::string_view mask);

}  // namespace decimal
