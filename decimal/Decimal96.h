// A signed decimal number with a 96-bit integer coefficient and a power-of-ten
// scale from 0 to 28: value = (-1)^sign * coefficient / 10^scale. It holds 28
// to 29 significant figures; the largest magnitude is 2^96 - 1,
// 79,228,162,514,264,337,593,543,950,335.
//
// Arithmetic is exact when the result fits; otherwise it is rounded half to
// even to the largest scale at which the coefficient fits in 96 bits. A result
// whose integer part does not fit raises OverflowError; division by zero
// raises DivisionByZeroError.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace decimal {

// -Wpedantic accepts the compiler's 128-bit integer only as an extension.
__extension__ typedef unsigned __int128 Uint128;

class Decimal96 {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal96() = default;
    Decimal96(int64_t value);  // NOLINT(google-explicit-constructor): integers convert exactly

    // Reads number text (see NumberReader.h: sign, thousands separators,
    // point, exponent, surrounding spaces). Figures beyond what fits are
    // rounded half to even; a magnitude below 0.5E-28 reads as zero.
    // Throws InvalidNumberError for text that is not a number and
    // OverflowError for a magnitude beyond the range.
    static Decimal96 Parse(std::string_view text);

    // The double's 15-significant-figure decimal form, as the platform's
    // conversion of a double to this type does (0.1 becomes exactly 0.1).
    // Throws OverflowError for infinities, NaN and magnitudes beyond the range.
    static Decimal96 FromDouble(double value);

    // Builds a value from its parts; throws OverflowError for a coefficient
    // beyond 96 bits or a scale beyond 28.
    static Decimal96 FromParts(bool negative, Uint128 coefficient, int scale);

    // The nearest double.
    double ToDouble() const;

    // The number text: the exact digits of the value, never in exponent form,
    // no zero before the point (.5, -.25), no trailing zeros after the point
    // (1.50 is written 1.5) and no point without decimals. Zero is "0".
    std::string ToString() const;

    bool IsZero() const { return coefficient_ == 0; }
    bool IsNegative() const { return negative_ && coefficient_ != 0; }
    int Scale() const { return scale_; }
    Uint128 Coefficient() const { return coefficient_; }

    Decimal96 operator-() const;
    Decimal96 Abs() const;
    // The whole part, rounded towards zero (Fix) or downwards (Int).
    Decimal96 Truncate() const;
    Decimal96 Floor() const;
    // Rounded half to even to the given number of decimals (0 to 28).
    Decimal96 Round(int decimals) const;

    friend Decimal96 operator+(const Decimal96& a, const Decimal96& b);
    friend Decimal96 operator-(const Decimal96& a, const Decimal96& b);
    friend Decimal96 operator*(const Decimal96& a, const Decimal96& b);
    friend Decimal96 operator/(const Decimal96& a, const Decimal96& b);

    // Numeric comparison: 1.50 equals 1.5, and -0 equals 0.
    friend bool operator==(const Decimal96& a, const Decimal96& b);
    friend std::strong_ordering operator<=>(const Decimal96& a, const Decimal96& b);

private:
    Uint128 coefficient_ = 0;  // below 2^96
    int scale_ = 0;                      // 0 to 28
    bool negative_ = false;
};

}  // namespace decimal
