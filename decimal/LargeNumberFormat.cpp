// The display form of decimal number strings in worksheets.
#include <cmath>
#include <string>
#include <string_view>

#include "decimal/DecimalString.h"
#include "decimal/DigitText.h"
#include "decimal/NumberReader.h"

namespace decimal {
namespace {

// Decimals of a format code: "$" 2, "f" free, otherwise the number it spells,
// rounded half to even.
struct FormatCode {
    bool money = false;
    bool free = false;
    int decimals = 0;

    // Any other code is read as a number. More than 32767 throws OverflowError, and a negative
    // count throws InvalidNumberError.
    explicit FormatCode(std::string_view code) {
        if (code == "$") {
            money = true;
            decimals = 2;
        } else if (code == "f") {
            free = true;
        } else {
            const double value = std::nearbyint(ToDouble(code));
            if (value > 32767) throw OverflowError();
            if (value < 0) throw InvalidNumberError(std::string(code));
            decimals = static_cast<int>(value);
        }
    }
};

// Decimals of a number string: the characters after its point.
int DecimalsOf(std::string_view s) {
    const int point = detail::PositionOf(s, '.');
    return point > 0 ? static_cast<int>(s.size()) - point : 0;
}

// s with every digit after its n-th decimal dropped.
std::string CutDecimals(std::string s, int decimals) {
    const int point = detail::PositionOf(s, '.');
    // point is 1-based, so keeping point + decimals characters keeps the point and that many
    // digits: "3.14159" gives "3.14" with 2, and "3." with 0.
    if (point > 0 && DecimalsOf(s) > decimals) s.resize(static_cast<std::size_t>(point + decimals));
    return s;
}

// s rounded half up to the given decimals.
std::string RoundHalfUp(const std::string& s, int decimals) {
    // Adds 5 in the place just after the last kept decimal, then cuts: "2.345" to 2 decimals plus
    // "0.005" is 2.350, giving "2.35".
    const std::string half = "0." + std::string(static_cast<std::size_t>(decimals), '0') + "5";
    return CutDecimals(LargeAdd("+", s, half), decimals);
}

}  // namespace

std::string FormatLargeNumber(std::string_view s, std::string_view code) {
    detail::CheckLength(s);
    // The format code is read, and may throw, before the number is looked at.
    const FormatCode format(code);

    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    // Operands read from text may carry leading zeros or a zero fraction.
    std::string m = detail::StripFraction(StripFrontZeros(s));
    // All zeros strip to an empty string; they print as zero with no sign.
    if (m.empty()) {
        m = "0";
        negative = false;
    }

    bool exponentForm = false;
    int x = 0;
    const int length = static_cast<int>(m.size());
    const int point = detail::PositionOf(m, '.');
    // A whole part of 16 or more digits goes to exponent form with one digit before the point. For
    // example, "12345678901234567" gets x = 16 and becomes "1.2345678901234567".
    if (point > 16 || (point == 0 && length > 15)) {
        exponentForm = true;
        x = point > 0 ? point - 2 : length - 1;
        m = detail::StripFraction(detail::ShiftPoint(m, -x));
    } else {
        if (m.front() == '.') m.insert(m.begin(), '0');
        // z counts the zeros right after "0."; from 14 on, the point moves right z + 1 places.
        // "0." with 14 zeros then "25" becomes "2.5" with x = -15, so x is never 0.
        if (m.rfind("0.", 0) == 0) {
            const std::size_t zeros = m.find_first_not_of('0', 2);
            const int z = static_cast<int>((zeros == std::string::npos ? m.size() : zeros) - 2);
            if (z >= 14) {
                exponentForm = true;
                x = -(z + 1);
                m = StripFrontZeros(detail::ShiftPoint(m, z + 2));
            }
        }
    }

    std::string result;
    if (detail::PositionOf(m, '.') == 0) {
        result = m;
        if (format.money) result += ".00";
    } else if (format.free || DecimalsOf(m) <= format.decimals) {
        result = m;
        // Money always shows two decimals: "3.5" becomes "3.50".
        if (format.money && DecimalsOf(m) == 1) result += "0";
    } else {
        result = RoundHalfUp(m, format.decimals);
        // A mantissa that rounds up to 10 moves to the next power of ten.
        if (exponentForm && result.rfind("10", 0) == 0) {
            // For example, 9.996 to two decimals rounds to "10.00"; shifting left one place and
            // cutting gives "1.00".
            result = CutDecimals(detail::ShiftPoint(result, -1), format.decimals);
            ++x;
        }
        if (format.money) {
            if (detail::PositionOf(result, '.') == 0) {
                result += ".00";
            } else if (DecimalsOf(result) == 1) {
                result += "0";
            }
        }
    }
    // A value below one always shows a 0 before its point.
    if (!result.empty() && result.front() == '.') result.insert(result.begin(), '0');
    // Cutting to zero decimals leaves a trailing point, as in "3.", which is removed here.
    if (format.decimals == 0) result = StripPointOffRight(result);

    if (exponentForm) {
        result += 'E';
        // to_string writes the minus of a negative x; a positive one gets an explicit "+".
        if (x > 0) result += '+';
        result += std::to_string(x);
    } else {
        result = AddCommas(result);
    }
    // The sign goes on last, in front of any commas or exponent.
    if (negative) result.insert(result.begin(), '-');
    return result;
}

std::string AddCommas(std::string_view s) {
    std::string sign;
    if (!s.empty() && s.front() == '-') {
        sign = "-";
        s.remove_prefix(1);
    }
    const std::size_t point = s.find('.');
    std::string_view head = s.substr(0, point);
    const std::string_view tail =
        point == std::string_view::npos ? std::string_view() : s.substr(point);
    // An integer part of three digits or fewer needs no comma.
    if (head.size() < 4) return sign + std::string(s);

    std::string groups;
    // (size - 1) / 3 groups of three are peeled off the right: "1234567" gives 2 and ends as
    // "1,234,567", while "123456" gives 1.
    for (std::size_t n = (head.size() - 1) / 3; n > 0; --n) {
        groups.insert(0, "," + std::string(head.substr(head.size() - 3)));
        head.remove_suffix(3);
    }
    return sign + std::string(head) + groups + std::string(tail);
}

}  // namespace decimal
