// Addition, subtraction, multiplication and division of decimal number
// strings. The results are those of the schoolbook column methods, digit for
// digit (leading zeros, truncation and all); the work is done on whole
// numbers at once.
#include "decimal/DecimalString.h"

#include <algorithm>
#include <cstring>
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
    if (negative) {
        magnitude.insert(magnitude.begin(), '-');
        CheckLength(magnitude);
    }
    return magnitude;
}

// An addition operand read where it stands: separators are taken out (into
// a copy) only when it has any. A point with nothing after it takes no
// column; characters other than digits read as 0, and so does a second point.
class AddOperand {
  public:
    explicit AddOperand(std::string_view text) {
        CheckLength(text);
        std::string_view s = text;
        if (s.find(',') != std::string_view::npos || s.find(' ') != std::string_view::npos) {
            cleaned_ = RemoveCommasAndSpaces(s);
            s = cleaned_;
        }
        if (!s.empty() && s.front() == '-') {
            negative_ = true;
            s.remove_prefix(1);
        }
        point_ = s.find('.');
        if (point_ != std::string_view::npos && point_ + 1 == s.size()) {
            s.remove_suffix(1);
            point_ = std::string_view::npos;
        }
        body_ = s;
        integers_ = point_ == std::string_view::npos ? s.size() : point_;
        fractions_ = point_ == std::string_view::npos ? 0 : s.size() - point_ - 1;
    }
    AddOperand(const AddOperand&) = delete;
    AddOperand& operator=(const AddOperand&) = delete;

    bool Negative() const { return negative_; }
    std::size_t Integers() const { return integers_; }
    std::size_t Fractions() const { return fractions_; }

    // Writes the digit values into a field of columns: the integer digits
    // ending at column integers - 1, the fraction digits from column
    // integers. The field is zero-filled beforehand.
    void Place(unsigned char* field, std::size_t integers) const {
        // Locals: the stores through unsigned char may alias the members.
        const char* body = body_.data();
        const std::size_t integerCount = integers_;
        const std::size_t fractionCount = fractions_;
        unsigned char* whole = field + (integers - integerCount);
        for (std::size_t i = 0; i < integerCount; ++i)
            whole[i] = Digit(body[i]);
        if (fractionCount == 0) return;
        unsigned char* fraction = field + integers;
        const char* fractionDigits = body + point_ + 1;
        for (std::size_t j = 0; j < fractionCount; ++j)
            fraction[j] = Digit(fractionDigits[j]);
    }

  private:
    static unsigned char Digit(char c) { return static_cast<unsigned char>(DigitValue(c)); }

    std::string cleaned_;
    std::string_view body_;
    std::size_t point_ = std::string_view::npos;
    std::size_t integers_ = 0;
    std::size_t fractions_ = 0;
    bool negative_ = false;
};

// Two operands side by side in columns of digit values, their points in the
// same place.
class ColumnPair {
  public:
    ColumnPair(const AddOperand& a, const AddOperand& b)
        : integers_(std::max(a.Integers(), b.Integers())),
          fractions_(std::max(a.Fractions(), b.Fractions())),
          columns_(integers_ + fractions_),
          fields_(2 * columns_, '\0') {
        CheckLength(columns_ + (fractions_ > 0 ? 1 : 0));
        a.Place(Top(), integers_);
        b.Place(Bottom(), integers_);
    }

    // Comparing the columns from the left compares the values.
    bool TopBelowBottom() const { return std::memcmp(Top(), Bottom(), columns_) < 0; }
    void Swap() { std::swap_ranges(Top(), Top() + columns_, Bottom()); }

    // top + bottom, or top - bottom when top >= bottom, in the result form: a
    // sum keeps its operands' leading zeros, a difference drops them; no
    // trailing fraction zeros, no trailing point, "0" for zero.
    std::string Combine(bool subtract, bool negate) const {
        // out[0] takes a carry out; the point stands after the integers.
        std::string out(1 + columns_ + (fractions_ > 0 ? 1 : 0), '0');
        char* const digits = out.data();
        const unsigned char* top = Top();
        const unsigned char* bottom = Bottom();
        const std::size_t integers = integers_;
        const int sign = subtract ? -1 : 1;
        int carry = 0;
        for (std::size_t k = columns_; k-- > 0;) {
            int s = top[k] + sign * bottom[k] + carry;
            carry = (s >= 10) - (s < 0);
            s -= 10 * carry;
            digits[k < integers ? k + 1 : k + 2] = static_cast<char>('0' + s);
        }
        if (fractions_ > 0) digits[integers + 1] = '.';

        std::size_t begin = 1;
        if (carry == 1) {
            CheckLength(out.size());
            out[0] = '1';
            begin = 0;
        }
        if (subtract) begin = std::min(out.find_first_not_of('0', begin), out.size());
        std::size_t end = out.size();
        if (fractions_ > 0) {
            end = out.find_last_not_of('0') + 1;
            if (out[end - 1] == '.') --end;
        }
        if (detail::FindSignificant(out, begin) >= end) return "0";
        out.resize(end);
        out.erase(0, begin);
        if (negate) {
            out.insert(out.begin(), '-');
            CheckLength(out.size());
        }
        return out;
    }

  private:
    unsigned char* Top() { return reinterpret_cast<unsigned char*>(fields_.data()); }
    unsigned char* Bottom() { return Top() + columns_; }
    const unsigned char* Top() const {
        return reinterpret_cast<const unsigned char*>(fields_.data());
    }
    const unsigned char* Bottom() const { return Top() + columns_; }

    std::size_t integers_;
    std::size_t fractions_;
    std::size_t columns_;
    std::string fields_;
};

}  // namespace

std::string LargeAdd(std::string_view op, std::string_view a, std::string_view b) {
    const AddOperand x(a);
    const AddOperand y(b);

    bool subtract = false;
    bool negate = false;
    bool swap = false;
    if (op == "+") {
        if (x.Negative() && y.Negative()) {
            negate = true;
        } else if (x.Negative() != y.Negative()) {
            subtract = true;
            swap = x.Negative();
        }
    } else {
        if (x.Negative() && y.Negative()) {
            subtract = true;
            swap = true;
        } else if (x.Negative() != y.Negative()) {
            negate = x.Negative();
        } else {
            subtract = true;
        }
    }
    ColumnPair columns(swap ? y : x, swap ? x : y);
    if (subtract && columns.TopBelowBottom()) {
        columns.Swap();
        negate = true;
    }
    return columns.Combine(subtract, negate);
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
