// Square root, powers and factorials of decimal number strings.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "decimal/BigInteger.h"
#include "decimal/Decimal96.h"
#include "decimal/DecimalString.h"
#include "decimal/DigitText.h"
#include "decimal/NumberReader.h"
#include "decimal/NumberText.h"

namespace decimal {
namespace {

using detail::BigInteger;
using detail::CheckLength;

constexpr std::string_view kPowerOverflow = "Overflow error - numbers too big for this operation";
constexpr std::string_view kFactorialOverflow =
    "Overflow error - 170! is the largest possible in High Precision Mode";

// Figures of the seed: below this count the long steps still work to it.
constexpr int kSeedFigures = 30;
// Figures that the seed and one Newton step give.
constexpr int kOneStepFigures = 56;

std::string DoubleRoot(std::string_view x) {
    const double value = ToDouble(x);
    if (value < 0) throw DomainError("Square root of a negative number");
    return NumberText(std::sqrt(value));
}

// s cut to the given number of significant figures; digits before the point
// are never cut.
std::string CutToFigures(const std::string& s, int figures) {
    const std::size_t first = detail::FindSignificant(s);
    if (first == std::string::npos) return s;
    std::size_t end = first;
    for (int seen = 0; end < s.size() && seen < figures; ++end) {
        if (s[end] != '.') ++seen;
    }
    const std::size_t point = s.find('.');
    if (point == std::string::npos) return s;
    return detail::StripFraction(s.substr(0, std::max(end, point)));
}

// The whole part, rounded down, of the number n as a 16-bit count.
int WholePart(std::string_view n) {
    const double value = std::floor(ToDouble(n));
    if (value > 32767 || value < -32768) throw OverflowError();
    return static_cast<int>(value);
}

// The integer and fraction lengths of an unsigned number string.
struct Widths {
    int integer = 0;
    int fraction = 0;
    explicit Widths(std::string_view s) {
        const int point = detail::PositionOf(s, '.');
        const int length = static_cast<int>(s.size());
        integer = point > 0 ? point - 1 : length;
        fraction = point > 0 ? length - point : 0;
    }
};

// digits * 10^-fraction in normal form, without sign.
std::string Placed(const BigInteger& digits, int fraction) {
    return StripFrontZeros(detail::StripFraction(detail::ShiftPoint(digits.ToString(), -fraction)));
}

// base^exponent for a whole exponent from 1 up, exactly as multiplying 1 by
// base that many times gives it, with the overflow of the last product.
std::string WholePower(std::string_view base, int exponent) {
    const detail::Operand operand = detail::ReadOperand(base);
    if (SigFigs(operand.body) == 0) return "0";
    const Widths baseWidths(operand.body);
    std::string digits;
    for (char c : operand.body) {
        if (c != '.') digits += static_cast<char>('0' + detail::DigitValue(c));
    }
    // The power so far has at least this many digits; far beyond the limit
    // no product is formed.
    const std::size_t significant = StripFrontZeros(digits).size();
    if (significant > 1 &&
        static_cast<std::size_t>(exponent - 1) * (significant - 1) > kMaxStringLength) {
        throw OverflowError();
    }
    const BigInteger factor(digits);
    const BigInteger previous = BigInteger::Power(factor, static_cast<unsigned long>(exponent - 1));

    // The last product: the power so far, in normal form, times the base as
    // it was typed (its leading and trailing zeros take columns).
    const Widths before(exponent == 1 ? "1"
                                      : Placed(previous, baseWidths.fraction * (exponent - 1)));
    const int fractions = before.fraction + baseWidths.fraction;
    CheckLength(static_cast<std::size_t>(before.integer + baseWidths.integer + fractions +
                                         (fractions > 0 ? 1 : 0)));

    std::string result =
        Placed(BigInteger::Product(previous, factor), baseWidths.fraction * exponent);
    if (!detail::HasNonZeroDigit(result)) return "0";
    if (operand.negative && exponent % 2 == 1) {
        result.insert(result.begin(), '-');
        CheckLength(result);
    }
    return result;
}

// The square root of a positive number string, truncated to the given
// significant figures.
std::string ExactRoot(std::string_view x, int figures) {
    const detail::Operand operand = detail::ReadOperand(x);
    const Widths widths(operand.body);
    std::string digits;
    for (char c : operand.body) {
        if (c != '.') digits += static_cast<char>('0' + detail::DigitValue(c));
    }
    digits = StripFrontZeros(digits);
    // digits * 10^(shift - fraction) has a root of at least figures + 1
    // digits, with shift - fraction even.
    long shift = 2L * (figures + 1) - static_cast<long>(digits.size());
    if ((shift + widths.fraction) % 2 != 0) ++shift;
    const std::string scaled =
        shift >= 0
            ? digits + std::string(static_cast<std::size_t>(shift), '0')
            : digits.substr(0, static_cast<std::size_t>(static_cast<long>(digits.size()) + shift));
    std::string root = BigInteger::SquareRoot(BigInteger(scaled)).ToString();
    // root * 10^-((shift + fraction) / 2), cut to the figures
    int exponent = -static_cast<int>((shift + widths.fraction) / 2);
    exponent += static_cast<int>(root.size()) - figures;
    root.resize(static_cast<std::size_t>(figures));
    if (exponent > 0) ++exponent;
    return StripFrontZeros(detail::StripFraction(detail::ShiftPoint(root, exponent)));
}

}  // namespace

Decimal96 SquareRootSeed(std::string_view x) {
    const Decimal96 v = Decimal96::Parse(x);
    if (v.IsZero() || v.IsNegative()) throw DomainError("No seed for a root of zero or less");
    const Decimal96 s = Decimal96::FromDouble(std::sqrt(v.ToDouble()));
    const Decimal96 r = v / s;
    return s - (s - r) / Decimal96(2);
}

std::string SquareRoot(int16_t& count, std::string_view x) {
    CheckLength(x);
    const int figures = std::max<int>(count, 1);
    std::string t;
    try {
        t = NumberText(SquareRootSeed(x));
    } catch (const Error&) {
        return DoubleRoot(x);
    }
    // One Newton step doubles the seed's good figures: beyond that the root
    // is worked out exactly.
    if (figures > kOneStepFigures) return ExactRoot(x, figures);

    int16_t used = static_cast<int16_t>(std::max(figures, kSeedFigures));
    std::string root;
    try {
        const std::string q = LargeDiv(used, x, t);
        const std::string h = LargeDiv(used, LargeAdd("-", t, q), "2");
        root = LargeAdd("-", t, h);
    } catch (const Error&) {
        return DoubleRoot(x);
    }
    // Below the seed's figures the count only says where to cut; the long
    // steps' own raise of the count (for a long integer part or a divisor
    // with many decimals) is theirs.
    if (figures < kSeedFigures) return CutToFigures(root, figures);
    count = used;
    return root;
}

std::string RTPower(int16_t& count, std::string_view base, std::string_view exponent) {
    CheckLength(base);
    CheckLength(exponent);
    std::string result;
    if (exponent == "0") {
        result = "1";
    } else if (exponent == "-1") {
        result = LargeDiv(count, "1", base);
    } else if (exponent == ".5" || exponent == "0.5") {
        result = SquareRoot(count, base);
    } else {
        const double x = ToDouble(exponent);
        if (x != std::nearbyint(x) || x <= 0 || x > 120) {
            try {
                const double power = std::pow(Decimal96::Parse(base).ToDouble(),
                                              Decimal96::Parse(exponent).ToDouble());
                if (!std::isfinite(power)) return std::string(kPowerOverflow);
                result = NumberText(power);
            } catch (const Error&) {
                return std::string(kPowerOverflow);
            }
        } else {
            result = WholePower(base, static_cast<int>(x));
        }
    }

    // A result with its point within the first count characters keeps count
    // + 1 characters; an exponent part stays on.
    const int figures = std::max<int>(count, 1);
    const std::size_t exponentAt = result.find('E');
    std::string mantissa = result.substr(0, exponentAt);
    const int point = detail::PositionOf(mantissa, '.');
    if (point > 0 && point <= figures && static_cast<int>(mantissa.size()) > figures + 1) {
        mantissa.resize(static_cast<std::size_t>(figures + 1));
        if (exponentAt != std::string::npos) mantissa = StripPointOffRight(mantissa);
        return exponentAt == std::string::npos ? mantissa : mantissa + result.substr(exponentAt);
    }
    return result;
}

std::string FactorialUP(std::string_view n) {
    CheckLength(n);
    const int k = WholePart(n);
    if (k <= 0) return "1";
    // Stirling's bound first: far beyond the limit no product is formed.
    if (std::lgamma(static_cast<double>(k)) / std::log(10.0) > 2.0 * kMaxStringLength) {
        throw OverflowError();
    }
    // The last multiplication, (k - 1)! * k, must fit.
    const BigInteger previous = BigInteger::Factorial(static_cast<unsigned long>(k - 1));
    CheckLength(previous.DigitCount() + std::to_string(k).size());
    return BigInteger::Product(previous, BigInteger(static_cast<unsigned long>(k))).ToString();
}

std::string FactorialHP(std::string_view n) {
    CheckLength(n);
    const int k = WholePart(n);
    double f = 1.0;
    for (int i = 1; i <= k; ++i) {
        f *= i;
        if (std::isinf(f)) return std::string(kFactorialOverflow);
    }
    return NumberText(f);
}

}  // namespace decimal
