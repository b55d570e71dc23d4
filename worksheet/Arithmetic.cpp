/*
 * Supplies the three number engines the worksheet scan is written against: doubles
 * (StandardArithmetic), 96-bit decimals (HighArithmetic) and decimal strings (UltraArithmetic),
 * plus shared helpers for factors, factorials, plain number text and 32-bit rounding. Each engine
 * turns input text into its value type, combines values, and formats results. Failures are raised
 * as CalculationError. HighArithmetic and UltraArithmetic hand some powers to double arithmetic
 * and record this in a flag that FallsBack reports. UltraArithmetic reads its significant-figure
 * count through a reference, so a change made by the owner of that count applies to later
 * divisions and roots.
 */
#include "worksheet/Arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"
#include "decimal/NumberReader.h"
#include "decimal/NumberText.h"
#include "worksheet/FormatResult.h"

namespace worksheet {
namespace {

using decimal::Decimal96;

// Pairs of command name and exact factor text, searched in order by ConversionFactor. The text is
// parsed by each engine's FromFactor, so the ultra engine keeps every written digit.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kFactors = {{
    {"gtl", "3.785411784"},
    {"igtl", "4.54609"},
    {"igtg", "1.200949925505"},
    {"cftg", "7.480519480519"},
    {"btg", "9.309177489177"},
    {"obtg", "42"},
    {"ktp", "2.204622621849"},
    {"smtsf", "10.76391041671"},
    {"atsf", "43560"},
    {"hta", "2.471053814672"},
    {"itc", "2.54"},
    {"mtf", "5280"},
    {"mtkm", "1.609344"},
    {"nmtm", "1.150779448024"},
    {"autm", "92957000"},
    {"lytmm", "5879181"},
    {"pstly", "3.258"},
}};

// These texts are parsed again on every Pi() or E() call. Only the ultra pair goes beyond what
// Decimal96 can hold.
constexpr std::string_view kHighPi = "3.1415926535897932384626433833";
constexpr std::string_view kHighE = "2.7182818284590452353602874714";
constexpr std::string_view kUltraPi = "3.1415926535897932384626433832795028841971693993751";
constexpr std::string_view kUltraE = "2.71828182845904523536028747135266249775724709369996";

// Infinity or NaN from any double step becomes a CalculationError. NaN from a domain error is
// reported this way too.
double Checked(double v) {
    if (!std::isfinite(v)) throw CalculationError("Overflow");
    return v;
}

// A double power as the platform's operator gives it: an error where there
// is no real result or it overflows.
double DoublePower(double base, double exponent) {
    // pow(0, negative) gives infinity, so this case is caught first to report it as a division. A
    // negative base with a fractional exponent gives NaN, which Checked rejects.
    if (base == 0 && exponent < 0) throw CalculationError("Division by zero");
    return Checked(std::pow(base, exponent));
}

// The operands of "\" and "&": each rounded half to even to 32 bits.
std::pair<int64_t, int64_t> IntegerOperands(double a, double b) {
    const int64_t x = ToInt32(a);
    const int64_t y = ToInt32(b);
    if (y == 0) throw CalculationError("Division by zero");
    return {x, y};
}

// True only for an integral v inside [low, high]. This selects exact repeated multiplication for
// exponents 1 to 120.
bool IsWhole(double v, double low, double high) {
    return v == std::floor(v) && v >= low && v <= high;
}

}  // namespace

// Linear search over the table. An unknown name gives an empty view.
std::string_view ConversionFactor(std::string_view name) {
    for (const auto& [factorName, value] : kFactors) {
        if (factorName == name) return value;
    }
    return {};
}

double FactorialDouble(int n) {
    // Above 170 the product would no longer fit in a double. Out-of-range n, including zero and
    // negatives, yields 1.
    if (n < 1 || n > 170) return 1;
    double f = 1;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

std::string PlainNumberText(double value) {
    Checked(value);
    if (value == 0) return "0";
    char buffer[32];
    // Fifteen significant digits, for example 1234.5 prints as "1.23450000000000e+03".
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]x, the value d.ddd... * 10^x
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    // The digits drop the point ("123450000000000") and the exponent is 3, so the first four
    // digits are the integer part.
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    std::string plain;
    if (exponent >= 0) {
        const auto integers = static_cast<std::size_t>(exponent) + 1;
        plain = digits.substr(0, std::min(integers, digits.size()));
        // Exponents past the 15 digits are padded with zeros: 1e20 becomes "1" followed by 20
        // zeros.
        if (integers > digits.size()) plain.append(integers - digits.size(), '0');
        if (integers < digits.size()) plain += "." + digits.substr(integers);
    } else {
        // For 0.00123 the exponent is -3, giving "." + "00" + digits. The result has no leading
        // zero before the point.
        plain = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (plain.find('.') != std::string::npos) {
        // Trailing zeros and a bare point are removed only when there is a fractional part, so
        // integral text such as "1200" keeps its zeros.
        plain = decimal::StripPointOffRight(decimal::StripEndZeros(plain));
    }
    return value < 0 ? "-" + plain : plain;
}

int32_t ToInt32(double v) {
    // nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives
    // 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(v);
    // Written as a negated range test so that NaN also fails and is reported.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw CalculationError("Overflow");
    return static_cast<int32_t>(rounded);
}

// Standard precision.

double StandardArithmetic::FromNumber(std::string_view text) const {
    return decimal::ToDouble(text);
}

double StandardArithmetic::FromDouble(double v) const {
    return Checked(v);
}

double StandardArithmetic::Pi() const {
    return 4 * std::atan(1.0);
}

double StandardArithmetic::E() const {
    return std::exp(1.0);
}

double StandardArithmetic::Divide(double a, double b) const {
    if (b == 0) throw CalculationError("Division by zero");
    return Checked(a / b);
}

double StandardArithmetic::Power(double base, double exponent) {
    return DoublePower(base, exponent);
}

double StandardArithmetic::IntegerQuotient(double a, double b) const {
    const auto [x, y] = IntegerOperands(a, b);
    // Integer division truncates toward zero before converting back to double.
    return static_cast<double>(x / y);
}

double StandardArithmetic::Remainder(double a, double b) const {
    const auto [x, y] = IntegerOperands(a, b);
    return static_cast<double>(x % y);
}

double StandardArithmetic::Factorial(double v) const {
    const double whole = std::trunc(v);
    // Only the integral part counts: 3.9 gives 6. Values between the 16-bit limits but outside 1
    // to 170 give 1.
    if (whole > 32767 || whole < -32768) throw CalculationError("Overflow");
    return FactorialDouble(static_cast<int>(whole));
}

double StandardArithmetic::DegreesToRadians(double degrees) const {
    return degrees * Pi() / 180;
}

double StandardArithmetic::RadiansToDegrees(double radians, bool) const {
    return Checked(radians * 180 / Pi());
}

std::string StandardArithmetic::Format(double v, std::string_view decimalPlaces) const {
    return FormatResult(v, decimalPlaces);
}

// High precision.

Decimal96 HighArithmetic::FromNumber(std::string_view text) const {
    return Decimal96::Parse(text);
}

Decimal96 HighArithmetic::FromDouble(double v) const {
    return Decimal96::FromDouble(Checked(v));
}

Decimal96 HighArithmetic::Pi() const {
    return Decimal96::Parse(kHighPi);
}

Decimal96 HighArithmetic::E() const {
    return Decimal96::Parse(kHighE);
}

Decimal96 HighArithmetic::Power(const Decimal96& base, const Decimal96& exponent) {
    const double y = exponent.ToDouble();
    const Decimal96 one(1);
    // Checked before the whole-number loop to return base itself, unrounded by any multiplication.
    if (y == 1) return base;
    if (y == -1) return one / base;
    // Exact powers by repeated multiplication: y = 3 computes 1 * base * base * base.
    if (IsWhole(y, 1, 120)) {
        Decimal96 power = one;
        for (int i = 0; i < static_cast<int>(y); ++i)
            power = power * base;
        return power;
    }
    if (y == -2) return one / (base * base);
    if (y == -3) return one / (base * base * base);
    if (y == 0.5 || y == -0.5) {
        // A negative base makes the double root NaN, which is reported here before any decimal
        // work.
        const double estimate = std::sqrt(base.ToDouble());
        if (std::isnan(estimate)) throw CalculationError("Square root of a negative number");
        const Decimal96 s = FromDouble(estimate);
        // One Newton step from the double estimate. This roughly doubles its correct digits,
        // bringing the root close to Decimal96 precision.
        const Decimal96 root = (s + base / s) / Decimal96(2);
        return y > 0 ? root : one / root;
    }
    // All other exponents are computed in doubles. The flag stays set for the lifetime of this
    // engine.
    fellToDouble_ = true;
    return FromDouble(DoublePower(base.ToDouble(), y));
}

Decimal96 HighArithmetic::IntegerQuotient(const Decimal96& a, const Decimal96& b) const {
    const auto [x, y] = IntegerOperands(a.ToDouble(), b.ToDouble());
    return Decimal96(x / y);
}

Decimal96 HighArithmetic::Remainder(const Decimal96& a, const Decimal96& b) const {
    const auto [x, y] = IntegerOperands(a.ToDouble(), b.ToDouble());
    return Decimal96(x % y);
}

int HighArithmetic::Compare(const Decimal96& a, const Decimal96& b) const {
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Decimal96 HighArithmetic::Factorial(const Decimal96& v) const {
    // Truncation happens in Decimal96 first, then the same range rules as the standard engine
    // apply.
    const double whole = v.Truncate().ToDouble();
    if (whole > 32767 || whole < -32768) throw CalculationError("Overflow");
    return FromDouble(FactorialDouble(static_cast<int>(whole)));
}

double HighArithmetic::DegreesToRadians(const Decimal96& degrees) const {
    // The product and quotient are formed in Decimal96 before converting to double for the
    // trigonometric functions.
    return (degrees * Pi() / Decimal96(180)).ToDouble();
}

Decimal96 HighArithmetic::RadiansToDegrees(double radians, bool) const {
    return FromDouble(radians) * Decimal96(180) / Pi();
}

std::string HighArithmetic::Format(const Decimal96& v, std::string_view decimalPlaces) const {
    return FormatResultHP(v, decimalPlaces);
}

// Ultra precision.

std::string UltraArithmetic::FromArgument(std::string_view text) const {
    // Round-trips through Decimal96, so arguments are normalised to its text form and limited to
    // its range.
    return Decimal96::Parse(text).ToString();
}

double UltraArithmetic::ToDouble(const std::string& v) const {
    return decimal::ToDouble(v);
}

std::string UltraArithmetic::Pi() const {
    return std::string(kUltraPi);
}

std::string UltraArithmetic::E() const {
    return std::string(kUltraE);
}

std::string UltraArithmetic::Add(const std::string& a, const std::string& b) const {
    return decimal::LargeAdd("+", a, b);
}

std::string UltraArithmetic::Subtract(const std::string& a, const std::string& b) const {
    return decimal::LargeAdd("-", a, b);
}

std::string UltraArithmetic::Negate(const std::string& v) const {
    // Removes a leading minus sign or adds one. No other normalisation is done.
    if (!v.empty() && v.front() == '-') return v.substr(1);
    return "-" + v;
}

std::string UltraArithmetic::Multiply(const std::string& a, const std::string& b) const {
    return decimal::LargeMultiply(a, b);
}

std::string UltraArithmetic::Divide(const std::string& a, const std::string& b) const {
    // Divisions use the current value of the shared figure count, read at the moment of the call.
    return decimal::LargeDiv(figures_, a, b);
}

std::string UltraArithmetic::Power(const std::string& base, const std::string& exponent) {
    const double y = ToDouble(exponent);
    if (y == 1) return base;
    if (y == -1) return Divide("1", base);
    if (IsWhole(y, 1, 120)) {
        std::string power = "1";
        for (int i = 0; i < static_cast<int>(y); ++i)
            power = Multiply(power, base);
        return power;
    }
    if (y == -2) return Divide("1", Multiply(base, base));
    if (y == -3) return Divide("1", Multiply(Multiply(base, base), base));
    if (y == 0.5 || y == -0.5) {
        std::string root = decimal::SquareRoot(figures_, base);
        // The double-precision fallback of the root may be in exponent form.
        if (root.find('E') != std::string::npos) root = FromDouble(decimal::ToDouble(root));
        // A root also sets the flag, because SquareRoot's result may have come through a double.
        fellBack_ = true;
        return y > 0 ? root : Divide("1", root);
    }
    fellBack_ = true;
    return FromDouble(DoublePower(ToDouble(base), y));
}

std::string UltraArithmetic::IntegerQuotient(const std::string& a, const std::string& b) const {
    const auto [x, y] = IntegerOperands(ToDouble(a), ToDouble(b));
    return std::to_string(x / y);
}

std::string UltraArithmetic::Remainder(const std::string& a, const std::string& b) const {
    const auto [x, y] = IntegerOperands(ToDouble(a), ToDouble(b));
    return std::to_string(x % y);
}

int UltraArithmetic::Compare(const std::string& a, const std::string& b) const {
    // Equal values are recognised only when the difference text is exactly "0". Otherwise the sign
    // of the difference gives the order.
    const std::string difference = Subtract(a, b);
    if (difference == "0") return 0;
    return difference.front() == '-' ? -1 : 1;
}

bool UltraArithmetic::IsZero(const std::string& v) const {
    return Compare(v, "0") == 0;
}

std::string UltraArithmetic::Factorial(const std::string& v) const {
    // The factorial argument is truncated through a double and written as plain text, so arguments
    // beyond 15 significant digits lose precision.
    return decimal::FactorialUP(PlainNumberText(std::trunc(ToDouble(v))));
}

double UltraArithmetic::DegreesToRadians(const std::string& degrees) const {
    // Uses a 15-digit pi in doubles, not the ultra constant.
    return ToDouble(degrees) * 3.14159265358979 / 180;
}

std::string UltraArithmetic::RadiansToDegrees(double radians, bool arccos) const {
    // Only the arccos path converts the long pi text. Other inverse functions divide by the
    // 15-digit literal.
    const double pi = arccos ? decimal::ToDouble(kUltraPi) : 3.14159265358979;
    return FromDouble(radians * 180 / pi);
}

std::string UltraArithmetic::Format(const std::string& v, std::string_view decimalPlaces) const {
    try {
        return decimal::FormatLargeNumber(v, decimalPlaces);
    } catch (const decimal::InvalidNumberError&) {
        throw BadDecimalPlaces(std::string(decimalPlaces));
    }
}

}  // namespace worksheet
