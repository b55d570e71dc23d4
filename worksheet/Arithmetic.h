// The number types of the three worksheet precisions. The scan is one
// template over these; each says how its values are read, combined,
// compared and written, and nothing else.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "decimal/Decimal96.h"

namespace worksheet {

// A calculation the worksheet asked for that has no result (division by
// zero, a function outside its domain, a value beyond its type).
class CalculationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Conversion factors and constants by command name; 0 when the name is not
// one of them. The text is the exact figure.
std::string_view ConversionFactor(std::string_view name);

// The product 1 * 2 * ... * n as a double for n from 1 to 170, else 1.
double FactorialDouble(int n);

// A double rounded to 15 significant figures, written without exponent
// (the ultra engine adds such text to long numbers).
std::string PlainNumberText(double value);

// v rounded half to even to a 32-bit integer; CalculationError beyond it.
int32_t ToInt32(double v);

// Standard precision: doubles.
class StandardArithmetic {
  public:
    using Value = double;

    Value Zero() const { return 0; }
    Value FromNumber(std::string_view text) const;
    Value FromArgument(std::string_view text) const { return FromNumber(text); }
    Value FromDouble(double v) const;
    Value FromFactor(std::string_view text) const { return FromNumber(text); }
    double ToDouble(Value v) const { return v; }
    Value Pi() const;
    Value E() const;

    Value Add(Value a, Value b) const { return FromDouble(a + b); }
    Value Subtract(Value a, Value b) const { return FromDouble(a - b); }
    Value Negate(Value v) const { return -v; }
    Value Multiply(Value a, Value b) const { return FromDouble(a * b); }
    Value Divide(Value a, Value b) const;
    Value Power(Value base, Value exponent);
    Value IntegerQuotient(Value a, Value b) const;
    Value Remainder(Value a, Value b) const;
    int Compare(Value a, Value b) const { return a < b ? -1 : (a > b ? 1 : 0); }
    bool IsZero(Value v) const { return v == 0; }

    Value Factorial(Value v) const;
    double DegreesToRadians(Value degrees) const;
    Value RadiansToDegrees(double radians, bool arccos) const;
    std::string Format(Value v, std::string_view decimalPlaces) const;
    // Whether a later error re-evaluates the worksheet in standard precision.
    bool FallsBack() const { return false; }
};

// High precision: 96-bit decimals, doubles for functions and odd powers.
class HighArithmetic {
  public:
    using Value = decimal::Decimal96;

    Value Zero() const { return Value(); }
    Value FromNumber(std::string_view text) const;
    Value FromArgument(std::string_view text) const { return FromNumber(text); }
    Value FromDouble(double v) const;
    Value FromFactor(std::string_view text) const { return FromNumber(text); }
    double ToDouble(const Value& v) const { return v.ToDouble(); }
    Value Pi() const;
    Value E() const;

    Value Add(const Value& a, const Value& b) const { return a + b; }
    Value Subtract(const Value& a, const Value& b) const { return a - b; }
    Value Negate(const Value& v) const { return -v; }
    Value Multiply(const Value& a, const Value& b) const { return a * b; }
    Value Divide(const Value& a, const Value& b) const { return a / b; }
    Value Power(const Value& base, const Value& exponent);
    Value IntegerQuotient(const Value& a, const Value& b) const;
    Value Remainder(const Value& a, const Value& b) const;
    int Compare(const Value& a, const Value& b) const;
    bool IsZero(const Value& v) const { return v.IsZero(); }

    Value Factorial(const Value& v) const;
    double DegreesToRadians(const Value& degrees) const;
    Value RadiansToDegrees(double radians, bool arccos) const;
    std::string Format(const Value& v, std::string_view decimalPlaces) const;
    bool FallsBack() const { return fellToDouble_; }

  private:
    bool fellToDouble_ = false;
};

// Ultra precision: decimal number strings to a number of significant
// figures in divisions and roots.
class UltraArithmetic {
  public:
    using Value = std::string;

    explicit UltraArithmetic(int16_t& figures) : figures_(figures) {}

    Value Zero() const { return "0"; }
    Value FromNumber(std::string_view text) const { return std::string(text); }
    Value FromArgument(std::string_view text) const;
    Value FromDouble(double v) const { return PlainNumberText(v); }
    Value FromFactor(std::string_view text) const { return std::string(text); }
    double ToDouble(const Value& v) const;
    Value Pi() const;
    Value E() const;

    Value Add(const Value& a, const Value& b) const;
    Value Subtract(const Value& a, const Value& b) const;
    Value Negate(const Value& v) const;
    Value Multiply(const Value& a, const Value& b) const;
    Value Divide(const Value& a, const Value& b) const;
    Value Power(const Value& base, const Value& exponent);
    Value IntegerQuotient(const Value& a, const Value& b) const;
    Value Remainder(const Value& a, const Value& b) const;
    int Compare(const Value& a, const Value& b) const;
    bool IsZero(const Value& v) const;

    Value Factorial(const Value& v) const;
    double DegreesToRadians(const Value& degrees) const;
    Value RadiansToDegrees(double radians, bool arccos) const;
    std::string Format(const Value& v, std::string_view decimalPlaces) const;
    bool FallsBack() const { return fellBack_; }

  private:
    int16_t& figures_;
    bool fellBack_ = false;
};

}  // namespace worksheet
