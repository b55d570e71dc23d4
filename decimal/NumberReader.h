// Reading a number "the usual way": surrounding spaces, an optional sign,
// digits with optional thousands separators, an optional point and fraction,
// and an optional exponent part. Every conversion of text to a value
// (Decimal96, double, counts and format codes) goes through this one reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decimal {

struct NumberParts {
    bool negative = false;
    // The digits as written, without separators or point, leading zeros
    // removed ("" for zero).
    std::string digits;
    // value = digits * 10^exponent. Saturates far beyond any usable range.
    int64_t exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

// The parts of the number, or nothing when the text is not a number.
std::optional<NumberParts> ReadNumber(std::string_view text);

bool IsNumber(std::string_view text);

// The nearest double. Throws InvalidNumberError for text that is not a number
// and OverflowError for a value beyond the range of a double.
double ToDouble(std::string_view text);

}  // namespace decimal
