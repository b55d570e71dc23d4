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
// The digit's value; any other character reads as 0.
inline int DigitValue(char c) {
    const unsigned value = static_cast<unsigned char>(c) - unsigned{'0'};
    return value < 10 ? static_cast<int>(value) : 0;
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

// Index of the first digit 1 to 9 at or after from, npos when there is none.
inline std::size_t FindSignificant(std::string_view s, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] >= '1' && s[i] <= '9') return i;
    }
    return std::string_view::npos;
}

// The shift of ShiftDecPoint for counts beyond 16 bits (same convention).
std::string ShiftPoint(std::string_view s, int p);

// Trailing zeros after a point, then a trailing point, removed.
std::string StripFraction(std::string_view s);

}  // namespace decimal::detail
