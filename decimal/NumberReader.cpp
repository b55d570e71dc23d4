#include "decimal/NumberReader.h"

#include <charconv>
#include <cmath>

#include "decimal/DecimalErrors.h"

namespace decimal {
namespace {

// Once the exponent being read reaches this, later exponent digits are skipped, so huge exponents
// saturate instead of overflowing int64_t.
constexpr int64_t kExponentLimit = int64_t{1} << 40;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<NumberParts> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    NumberParts parts;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }

    std::string digits;
    std::size_t mantissaDigits = 0;
    int64_t fractionDigits = 0;
    // Integer part: a separator must stand between two digits.
    while (i < n) {
        if (IsDigit(text[i])) {
            digits += text[i];
            ++mantissaDigits;
            ++i;
        } else if (text[i] == ',' && mantissaDigits > 0 && i + 1 < n && IsDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            digits += text[i];
            ++mantissaDigits;
            ++fractionDigits;
            ++i;
        }
    }
    // ".5" and "5." pass, but "." and "-" fail because they have no digit.
    if (mantissaDigits == 0) return std::nullopt;

    int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !IsDigit(text[i])) return std::nullopt;
        while (i < n && IsDigit(text[i])) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    // Example: "1,234.50e2" gives digits "123450", fractionDigits 2 and exponent 2, so the parts
    // are "123450" and 0; trailing zeros stay.
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    // All-zero mantissas such as "0.00e5" become the one zero form: empty digits, exponent 0.
    if (firstSignificant == std::string::npos) {
        parts.digits.clear();
        parts.exponent = 0;
        return parts;
    }
    parts.digits = digits.substr(firstSignificant);
    parts.exponent = exponent - fractionDigits;
    return parts;
}

bool IsNumber(std::string_view text) {
    return ReadNumber(text).has_value();
}

double ToDouble(std::string_view text) {
    const std::optional<NumberParts> parts = ReadNumber(text);
    if (!parts) throw InvalidNumberError(std::string(text));
    if (parts->IsZero()) return 0.0;
    // Digits beyond the 800th cannot change the nearest double except through
    // the sticky bit, which a trailing 1 keeps.
    std::string digits = parts->digits;
    int64_t exponent = parts->exponent;
    // With 805 digits and a nonzero among the last five, the exponent rises by 5 and 800 digits
    // stay. A "1" is then appended and the exponent lowered by 1, keeping the value above the cut
    // one.
    if (digits.size() > 800) {
        const bool restNonZero = digits.find_first_not_of('0', 800) != std::string::npos;
        exponent += static_cast<int64_t>(digits.size()) - 800;
        digits.resize(800);
        if (restNonZero) {
            digits += '1';
            --exponent;
        }
    }
    if (exponent > 100000) throw OverflowError();
    if (exponent < -100000) return 0.0;
    const std::string literal = digits + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports underflow the same way; tell them apart.
        if (static_cast<int64_t>(digits.size()) + exponent > 0) throw OverflowError();
        return 0.0;
    }
    if (std::isinf(value)) throw OverflowError();
    return parts->negative ? -value : value;
}

}  // namespace decimal
