// Internal helpers of the decimal string library: length limits, reading an
// operand's sign and characters, and digit values. Not part of the public
// interface.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"

namespace decimal::detail {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline int DigitValue(char c) {
    return IsDigit(c) ? c - '0' : 0;
}

// Throws OverflowError when a string is longer than the library's limit.
inline void CheckLength(std::size_t length) {
    if (length > kMaxStringLength) throw OverflowError();
}
inline void CheckLength(std::string_view s) {
    CheckLength(s.size());
}

// An operand after its separators and its sign have been taken off: the
// characters as they stand, except that a point after the first one reads as
// the digit 0.
struct Operand {
    bool negative = false;
    std::string body;
};
Operand ReadOperand(std::string_view text);

// 1-based position of the first c in s, 0 when there is none.
inline int PositionOf(std::string_view s, char c) {
    const std::size_t at = s.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool HasNonZeroDigit(std::string_view s);

// The shift of ShiftDecPoint for counts beyond 16 bits (same convention).
std::string ShiftPoint(std::string_view s, int p);

// Trailing zeros after a point, then a trailing point, removed.
std::string StripFraction(std::string_view s);

}  // namespace decimal::detail
