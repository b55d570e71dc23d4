// The number text of a value: the short form a value takes when it is written
// as text by the arithmetic (results of double and Decimal96 operations).
#pragma once

#include <string>

#include "decimal/Decimal96.h"

namespace decimal {

// At most 15 significant figures, trailing zeros dropped, no zero before the
// point (.5, -.5), and exponent form when the decimal exponent is below -4 or
// at least 15: 1E-05, 1.5E+20, 7.25741561530799E+306 (mantissa, "E", sign, at
// least two exponent digits). Zero is "0". Throws OverflowError for an
// infinity or NaN.
std::string NumberText(double value);

// The exact digits, never in exponent form (Decimal96::ToString).
std::string NumberText(const Decimal96& value);

}  // namespace decimal
