/*
 * Writes a double as short number text. snprintf with "%.14e" rounds the value to 15 significant
 * figures, then the mantissa digits and exponent are pulled apart and trailing zeros dropped. The
 * digits are laid out in exponent form, as a fraction with no leading zero, or as a whole or mixed
 * number. The Decimal96 overload hands over to Decimal96::ToString.
 */
#include "decimal/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "decimal/DecimalErrors.h"

namespace decimal {

std::string NumberText(double value) {
    if (!std::isfinite(value)) throw OverflowError();
    if (value == 0.0) return "0";

    // "-d.dddddddddddddde-ddd": the value correctly rounded to 15 figures.
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string_view printed(buffer, static_cast<std::size_t>(length));
    const std::size_t e = printed.find('e');
    std::string digits;
    digits += printed[0];
    // Skips the point at index 1: "1.23450000000000e+03" yields "123450000000000" and exponent 3.
    digits += printed.substr(2, e - 2);
    int exponent = 0;
    const char* exponentText = printed.data() + e + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, printed.data() + printed.size(), exponent);
    // A nonzero value prints a nonzero leading digit, so at least one digit survives.
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += '.';
        // 0.00012 has exponent -4: the point, three zeros and "12" give ".00012".
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // 1234.5 has exponent 3, so four integer digits: "12345" splits as "1234.5", while 1200
        // keeps digits "12" padded with two zeros.
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += '.';
            text += digits.substr(integerDigits);
        }
    }
    return text;
}

std::string NumberText(const Decimal96& value) {
    return value.ToString();
}

}  // namespace decimal
