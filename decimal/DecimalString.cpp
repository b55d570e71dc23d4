// Addition, subtraction, multiplication and division of decimal number
// strings. The results are those of the schoolbook column methods, digit for
// digit (leading zeros, truncation and all); the work is done on whole
// numbers at once.
#include "decimal/DecimalString.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "decimal/BigInteger.h"
#include "decimal/DigitText.h"

namespace decimal {
namespace {

using detail::BigInteger;
using detail::CheckLength;
using detail::DigitValue;
using detail::PositionOf;

// Where the point of an operand stands and how many digits lie on each side.
struct Layout {
    std::string_view body;
    int point = 0;  // 1-based, 0 when there is none
    int integerDigits = 0;
    int fractionDigits = 0;

    explicit Layout(std::string_view text) : body(text), point(PositionOf(text, '.')) {
        const int length = static_cast<int>(text.size());
        integerDigits = point > 0 ? point - 1 : length;
        fractionDigits = point > 0 ? length - point : 0;
    }
    // Digit value at integer column i (0 is the units) or fraction column j
    // (1 is the tenths); 0 beyond the operand.
    int IntegerDigit(int i) const {
        return i < integerDigits ? DigitValue(body[static_cast<std::size_t>(integerDigits - 1 - i)])
                                 : 0;
    }
    int FractionDigit(int j) const {
        return j <= fractionDigits ? DigitValue(body[static_cast<std::size_t>(point - 1 + j)]) : 0;
    }
    // The digit values without the point, as "0" to "9" characters.
    std::string Digits() const {
        std::string digits;
        digits.reserve(body.size());
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (static_cast<int>(i) + 1 != point)
                digits += static_cast<char>('0' + DigitValue(body[i]));
        }
        return digits;
    }
};

std::string WithSign(std::string magnitude, bool negative) {
    if (!detail::HasNonZeroDigit(magnitude)) return "0";
    if (negative) magnitude.insert(magnitude.begin(), '-');
    return magnitude;
}

// a < b, comparing digit values column by column.
bool Below(const Layout& a, const Layout& b) {
    const int integers = std::max(a.integerDigits, b.integerDigits);
    for (int i = integers - 1; i >= 0; --i) {
        if (a.IntegerDigit(i) != b.IntegerDigit(i)) return a.IntegerDigit(i) < b.IntegerDigit(i);
    }
    const int fractions = std::max(a.fractionDigits, b.fractionDigits);
    for (int j = 1; j <= fractions; ++j) {
        if (a.FractionDigit(j) != b.FractionDigit(j))
            return a.FractionDigit(j) < b.FractionDigit(j);
    }
    return false;
}

// The column sum a + b or difference a - b (a >= b) at the aligned width,
// with a carry digit in front when the sum carries out.
std::string Columns(const Layout& a, const Layout& b, bool subtract) {
    const int integers = std::max(a.integerDigits, b.integerDigits);
    const int fractions = std::max(a.fractionDigits, b.fractionDigits);
    const int width = integers + fractions + (fractions > 0 ? 1 : 0);
    CheckLength(static_cast<std::size_t>(width));

    std::string result(static_cast<std::size_t>(width) + 1, '0');
    std::size_t at = result.size();
    int carry = 0;
    const auto put = [&](int x, int y) {
        int s = subtract ? x - y + carry : x + y + carry;
        if (subtract) {
            carry = s < 0 ? -1 : 0;
            if (s < 0) s += 10;
        } else {
            carry = s >= 10 ? 1 : 0;
            if (s >= 10) s -= 10;
        }
        result[--at] = static_cast<char>('0' + s);
    };
    for (int j = fractions; j >= 1; --j)
        put(a.FractionDigit(j), b.FractionDigit(j));
    if (fractions > 0) result[--at] = '.';
    for (int i = 0; i < integers; ++i)
        put(a.IntegerDigit(i), b.IntegerDigit(i));
    if (carry == 1) {
        result[--at] = '1';
        CheckLength(result.size());
    }
    return result.substr(at);
}

std::string DropTrailingPoint(std::string body) {
    if (!body.empty() && body.back() == '.') body.pop_back();
    return body;
}

}  // namespace

std::string LargeAdd(std::string_view op, std::string_view a, std::string_view b) {
    detail::Operand x = detail::ReadOperand(a);
    detail::Operand y = detail::ReadOperand(b);
    // A point with nothing after it takes no column.
    std::string first = DropTrailingPoint(std::move(x.body));
    std::string second = DropTrailingPoint(std::move(y.body));

    bool subtract = false;
    bool negate = false;
    bool swap = false;
    if (op == "+") {
        if (x.negative && y.negative) {
            negate = true;
        } else if (x.negative != y.negative) {
            subtract = true;
            swap = x.negative;
        }
    } else {
        if (x.negative && y.negative) {
            subtract = true;
            swap = true;
        } else if (x.negative != y.negative) {
            negate = x.negative;
        } else {
            subtract = true;
        }
    }
    if (swap) std::swap(first, second);

    Layout left(first);
    Layout right(second);
    if (!subtract) return WithSign(detail::StripFraction(Columns(left, right, false)), negate);

    if (Below(left, right)) {
        std::swap(left, right);
        negate = true;
    }
    std::string difference = StripFrontZeros(Columns(left, right, true));
    return WithSign(detail::StripFraction(difference), negate);
}

std::string LargeMultiply(std::string_view a, std::string_view b) {
    const detail::Operand x = detail::ReadOperand(a);
    const detail::Operand y = detail::ReadOperand(b);
    if (SigFigs(x.body) == 0 || SigFigs(y.body) == 0) return "0";

    const Layout left(x.body);
    const Layout right(y.body);
    const int fractions = left.fractionDigits + right.fractionDigits;
    CheckLength(static_cast<std::size_t>(left.integerDigits + right.integerDigits + fractions +
                                         (fractions > 0 ? 1 : 0)));

    const std::string digits =
        BigInteger::Product(BigInteger(left.Digits()), BigInteger(right.Digits())).ToString();
    const std::string product = ShiftDecPoint(digits, static_cast<int16_t>(-fractions));
    return WithSign(StripFrontZeros(detail::StripFraction(product)), x.negative != y.negative);
}

}  // namespace decimal
