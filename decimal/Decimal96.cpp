#include "decimal/Decimal96.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberReader.h"

namespace decimal {
namespace {

constexpr Uint128 kOne = 1;
constexpr Uint128 kLimit = kOne << 96;  // every coefficient stays below this
constexpr uint64_t kTen19 = 10'000'000'000'000'000'000ULL;

constexpr std::array<Uint128, 39> MakePowersOfTen() {
    std::array<Uint128, 39> powers{};
    Uint128 power = 1;
    for (Uint128& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}

// 10^0 to 10^38, all that fit in 128 bits.
constexpr std::array<Uint128, 39> kPowersOfTen = MakePowersOfTen();

Uint128 PowerOfTen(int exponent) {
    return kPowersOfTen[static_cast<std::size_t>(exponent)];
}

// An unsigned integer of 320 bits in 64-bit limbs, least significant first:
// wide enough for a 96-bit coefficient scaled by 10^57, the most any
// operation needs before rounding.
class Wide {
  public:
    static constexpr int kLimbs = 5;

    Wide() = default;
    explicit Wide(Uint128 value) {
        limbs_[0] = static_cast<uint64_t>(value);
        limbs_[1] = static_cast<uint64_t>(value >> 64);
    }

    // The full product of two values below 2^128.
    static Wide Product(Uint128 a, Uint128 b) {
        const uint64_t a0 = static_cast<uint64_t>(a);
        const uint64_t a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b);
        const uint64_t b1 = static_cast<uint64_t>(b >> 64);
        Wide result;
        const Uint128 p00 = Uint128{a0} * b0;
        const Uint128 p01 = Uint128{a0} * b1;
        const Uint128 p10 = Uint128{a1} * b0;
        const Uint128 p11 = Uint128{a1} * b1;
        result.limbs_[0] = static_cast<uint64_t>(p00);
        Uint128 middle = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
        result.limbs_[1] = static_cast<uint64_t>(middle);
        Uint128 upper = (middle >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
        result.limbs_[2] = static_cast<uint64_t>(upper);
        result.limbs_[3] = static_cast<uint64_t>((upper >> 64) + (p11 >> 64));
        return result;
    }

    bool FitsIn96() const {
        return limbs_[4] == 0 && limbs_[3] == 0 && limbs_[2] == 0 && (limbs_[1] >> 32) == 0;
    }
    bool IsZero() const {
        return std::all_of(limbs_.begin(), limbs_.end(), [](uint64_t limb) { return limb == 0; });
    }
    bool IsOdd() const { return (limbs_[0] & 1) != 0; }
    // Only meaningful when the value fits in 128 bits.
    Uint128 Low128() const { return (Uint128{limbs_[1]} << 64) | limbs_[0]; }

    int BitLength() const {
        for (int i = kLimbs - 1; i >= 0; --i) {
            const uint64_t limb = limbs_[Index(i)];
            if (limb != 0) return i * 64 + 64 - __builtin_clzll(limb);
        }
        return 0;
    }

    // this = this * factor + addend; the caller keeps the result within 320 bits.
    void MultiplyAdd(uint64_t factor, uint64_t addend = 0) {
        Uint128 carry = addend;
        for (uint64_t& limb : limbs_) {
            const Uint128 product = Uint128{limb} * factor + carry;
            limb = static_cast<uint64_t>(product);
            carry = product >> 64;
        }
    }

    // Multiplies by 10^exponent (exponent >= 0).
    void ScaleUp(int exponent) {
        while (exponent > 0) {
            const int step = std::min(exponent, 19);
            MultiplyAdd(static_cast<uint64_t>(PowerOfTen(step)));
            exponent -= step;
        }
    }

    // Divides by 0 < divisor < 2^96 and returns the remainder. The dividend is
    // taken 32 bits at a time, so each partial remainder shifted up stays
    // within 128 bits.
    Uint128 Divide(Uint128 divisor) {
        Uint128 remainder = 0;
        int top = kLimbs - 1;
        while (top >= 0 && limbs_[Index(top)] == 0)
            --top;
        if ((divisor >> 64) == 0) {
            for (int i = top; i >= 0; --i) {
                const Uint128 current = (remainder << 64) | limbs_[Index(i)];
                limbs_[Index(i)] = static_cast<uint64_t>(current / divisor);
                remainder = current % divisor;
            }
            return remainder;
        }
        for (int i = top; i >= 0; --i) {
            const uint64_t limb = limbs_[Index(i)];
            Uint128 current = (remainder << 32) | (limb >> 32);
            const uint64_t high = static_cast<uint64_t>(current / divisor);
            remainder = current - high * divisor;
            current = (remainder << 32) | (limb & 0xFFFF'FFFFU);
            const uint64_t low = static_cast<uint64_t>(current / divisor);
            remainder = current - low * divisor;
            limbs_[Index(i)] = (high << 32) | low;
        }
        return remainder;
    }

    // Divides by 10^exponent; returns whether anything non-zero was dropped.
    bool ScaleDown(int exponent) {
        bool dropped = false;
        while (exponent > 0) {
            const int step = std::min(exponent, 28);
            dropped |= Divide(PowerOfTen(step)) != 0;
            exponent -= step;
        }
        return dropped;
    }

    void Add(const Wide& other) {
        uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const Uint128 sum = Uint128{limbs_[i]} + other.limbs_[i] + carry;
            limbs_[i] = static_cast<uint64_t>(sum);
            carry = static_cast<uint64_t>(sum >> 64);
        }
    }

    // this -= other, where other <= this.
    void Subtract(const Wide& other) {
        uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const uint64_t subtrahend = other.limbs_[i];
            const uint64_t difference = limbs_[i] - subtrahend - borrow;
            borrow = (limbs_[i] < subtrahend || (limbs_[i] == subtrahend && borrow != 0)) ? 1 : 0;
            limbs_[i] = difference;
        }
    }

    void Increment() {
        for (uint64_t& limb : limbs_) {
            if (++limb != 0) break;
        }
    }

    friend bool operator<(const Wide& a, const Wide& b) {
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (a.limbs_[Index(i)] != b.limbs_[Index(i)]) {
                return a.limbs_[Index(i)] < b.limbs_[Index(i)];
            }
        }
        return false;
    }

  private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    std::array<uint64_t, kLimbs> limbs_{};
};

// A lower bound on the decimals to drop to bring a value of the given bit
// length below 2^96: 10^k must exceed 2^(bits - 97).
int FewestDroppedDigits(int bits) {
    if (bits <= 97) return 0;
    return (bits - 97) * 30102 / 100000 + 1;  // log10(2) rounded down
}

// Writes the decimal digits of value (at least one) into out; returns the count.
int WriteDigits(Uint128 value, char* out) {
    std::array<char, 40> reversed{};
    std::size_t count = 0;
    // Full 19-digit chunks while the value needs more than 64 bits (twice at most).
    while ((value >> 64) != 0) {
        uint64_t chunk = static_cast<uint64_t>(value % kTen19);
        value /= kTen19;
        for (int i = 0; i < 19; ++i) {
            reversed[count++] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    uint64_t low = static_cast<uint64_t>(value);
    do {
        reversed[count++] = static_cast<char>('0' + low % 10);
        low /= 10;
    } while (low != 0);
    std::reverse_copy(reversed.begin(), reversed.begin() + static_cast<std::ptrdiff_t>(count), out);
    return static_cast<int>(count);
}

constexpr std::array<Uint128, 29> MakeScaleUpLimits() {
    std::array<Uint128, 29> limits{};
    for (std::size_t i = 0; i < limits.size(); ++i)
        limits[i] = ~Uint128{0} / kPowersOfTen[i];
    return limits;
}

// The largest value that can be multiplied by 10^0 to 10^28 within 128 bits.
constexpr std::array<Uint128, 29> kScaleUpLimits = MakeScaleUpLimits();

// value * 10^exponent (exponent 0 to 28) when it fits in 128 bits.
std::optional<Uint128> ScaleUpChecked(Uint128 value, int exponent) {
    if (value > kScaleUpLimits[static_cast<std::size_t>(exponent)]) return std::nullopt;
    return value * PowerOfTen(exponent);
}

// Removes trailing zeros of the coefficient while the scale stays above lowest.
void StripZeros(Uint128& coefficient, int& scale, int lowest) {
    if (coefficient == 0) {
        scale = std::min(scale, std::max(lowest, 0));
        return;
    }
    while (scale > lowest && (coefficient >> 64) != 0 && coefficient % 10 == 0) {
        coefficient /= 10;
        --scale;
    }
    if ((coefficient >> 64) != 0) return;
    // 64-bit steps are far cheaper than 128-bit ones.
    auto narrow = static_cast<uint64_t>(coefficient);
    while (scale > lowest && narrow % 10 == 0) {
        narrow /= 10;
        --scale;
    }
    coefficient = narrow;
}

Decimal96 Make(bool negative, Uint128 coefficient, int scale) {
    return Decimal96::FromParts(negative, coefficient, scale);
}

// Rounds value * 10^-scale (with sticky set when non-zero digits lie below
// the last one in value) half to even to the largest scale, at most 28 and at
// most the given one, at which the coefficient fits in 96 bits. Throws
// OverflowError when not even scale 0 fits. Sticky may be set only when at
// least one digit is dropped (scale > 28).
Decimal96 Pack(bool negative, Wide value, int scale, bool sticky) {
    const int fewest =
        std::max(std::max(0, scale - Decimal96::kMaxScale), FewestDroppedDigits(value.BitLength()));
    if (fewest == 0 && value.FitsIn96()) return Make(negative, value.Low128(), scale);
    int dropped = std::max(fewest, 1);
    if (dropped > scale) throw OverflowError();
    sticky |= value.ScaleDown(dropped - 1);
    for (;;) {
        const auto digit = static_cast<int>(value.Divide(10));
        const bool up = digit > 5 || (digit == 5 && (sticky || value.IsOdd()));
        if (value.FitsIn96()) {
            const Uint128 coefficient = value.Low128() + (up ? 1 : 0);
            if (coefficient < kLimit) return Make(negative, coefficient, scale - dropped);
        }
        sticky |= digit != 0;
        ++dropped;
        if (dropped > scale) throw OverflowError();
    }
}

}  // namespace

Decimal96::Decimal96(int64_t value)
    : coefficient_(value < 0 ? Uint128{0 - static_cast<uint64_t>(value)}
                             : Uint128{static_cast<uint64_t>(value)}),
      negative_(value < 0) {}

Decimal96 Decimal96::FromParts(bool negative, Uint128 coefficient, int scale) {
    if (coefficient >= kLimit || scale < 0 || scale > kMaxScale) throw OverflowError();
    Decimal96 result;
    result.coefficient_ = coefficient;
    result.scale_ = scale;
    result.negative_ = negative && coefficient != 0;
    return result;
}

Decimal96 Decimal96::Parse(std::string_view text) {
    const std::optional<NumberParts> parts = ReadNumber(text);
    if (!parts) throw InvalidNumberError(std::string(text));
    if (parts->IsZero()) return Decimal96();
    const std::string& digits = parts->digits;
    const auto count = static_cast<int64_t>(digits.size());
    const int64_t exponent = parts->exponent;
    // The value lies in [10^(whole - 1), 10^whole).
    const int64_t whole = count + exponent;
    if (whole > 29) throw OverflowError();
    if (whole < -kMaxScale) return Decimal96();  // below 10^-29, rounds to zero

    // Keep at most one digit beyond scale 28; the rest only matters as sticky.
    int64_t scale = std::max<int64_t>(0, -exponent);
    int64_t kept = count;
    bool sticky = false;
    if (scale > kMaxScale + 1) {
        kept = count - (scale - (kMaxScale + 1));
        scale = kMaxScale + 1;
        sticky = digits.find_first_not_of('0', static_cast<std::size_t>(kept)) != std::string::npos;
    }
    Wide value;
    for (int64_t i = 0; i < kept;) {
        const int64_t chunk = std::min<int64_t>(19, kept - i);
        uint64_t chunkValue = 0;
        for (int64_t j = 0; j < chunk; ++j) {
            chunkValue = chunkValue * 10 +
                         static_cast<uint64_t>(digits[static_cast<std::size_t>(i + j)] - '0');
        }
        value.MultiplyAdd(static_cast<uint64_t>(PowerOfTen(static_cast<int>(chunk))), chunkValue);
        i += chunk;
    }
    if (exponent > 0) value.ScaleUp(static_cast<int>(exponent));
    return Pack(parts->negative, value, static_cast<int>(scale), sticky);
}

Decimal96 Decimal96::FromDouble(double value) {
    if (!std::isfinite(value)) throw OverflowError();
    // d.dddddddddddddde+ddd: 15 significant figures.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::scientific, 14);
    Decimal96 decimal =
        Parse(std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data())));
    // The padding zeros of the fixed-length form carry no precision.
    StripZeros(decimal.coefficient_, decimal.scale_, 0);
    return decimal;
}

double Decimal96::ToDouble() const {
    // The exact digits and a power of ten, read back with correct rounding.
    std::array<char, 48> text{};
    char* out = text.data();
    if (IsNegative()) *out++ = '-';
    out += WriteDigits(coefficient_, out);
    *out++ = 'e';
    *out++ = '-';
    out += WriteDigits(static_cast<Uint128>(scale_), out);
    double value = 0.0;
    std::from_chars(text.data(), out, value);
    return value;
}

std::string Decimal96::ToString() const {
    if (coefficient_ == 0) return "0";
    std::array<char, 40> digits{};
    int count = WriteDigits(coefficient_, digits.data());
    int scale = scale_;
    while (scale > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
        --scale;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(count, scale) + 2));
    if (negative_) text += '-';
    const int whole = count - scale;
    if (whole > 0) text.append(digits.data(), static_cast<std::size_t>(whole));
    if (scale > 0) {
        text += '.';
        if (whole < 0) text.append(static_cast<std::size_t>(-whole), '0');
        const int first = std::max(whole, 0);
        text.append(digits.data() + first, static_cast<std::size_t>(count - first));
    }
    return text;
}

Decimal96 Decimal96::operator-() const {
    Decimal96 result = *this;
    result.negative_ = !negative_ && coefficient_ != 0;
    return result;
}

Decimal96 Decimal96::Abs() const {
    Decimal96 result = *this;
    result.negative_ = false;
    return result;
}

Decimal96 Decimal96::Truncate() const {
    return Make(negative_, coefficient_ / PowerOfTen(scale_), 0);
}

Decimal96 Decimal96::Floor() const {
    const Uint128 power = PowerOfTen(scale_);
    Uint128 whole = coefficient_ / power;
    if (negative_ && whole * power != coefficient_) ++whole;
    return Make(negative_, whole, 0);
}

Decimal96 Decimal96::Round(int decimals) const {
    if (decimals < 0) throw DomainError("Negative number of decimals");
    if (decimals >= scale_) return *this;
    const Uint128 power = PowerOfTen(scale_ - decimals);
    Uint128 rounded = coefficient_ / power;
    const Uint128 remainder = coefficient_ - rounded * power;
    const Uint128 half = power / 2;
    if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
    return Make(negative_, rounded, decimals);
}

namespace {

// a + b, with b's sign given separately so that subtraction shares the code.
Decimal96 AddSigned(const Decimal96& a, const Decimal96& b, bool bNegative) {
    const bool aNegative = a.IsNegative();
    bNegative = bNegative && !b.IsZero();
    const int scale = std::max(a.Scale(), b.Scale());
    const int aShift = scale - a.Scale();
    const int bShift = scale - b.Scale();
    // Usually both aligned magnitudes fit in 127 bits and the work stays in 128.
    const std::optional<Uint128> aFast = ScaleUpChecked(a.Coefficient(), aShift);
    const std::optional<Uint128> bFast = ScaleUpChecked(b.Coefficient(), bShift);
    if (aFast && bFast && (*aFast >> 127) == 0 && (*bFast >> 127) == 0) {
        Uint128 magnitude = 0;
        bool negative = aNegative;
        if (aNegative == bNegative) {
            magnitude = *aFast + *bFast;
        } else if (*aFast >= *bFast) {
            magnitude = *aFast - *bFast;
        } else {
            magnitude = *bFast - *aFast;
            negative = bNegative;
        }
        if (magnitude < kLimit) return Make(negative, magnitude, scale);
        return Pack(negative, Wide(magnitude), scale, false);
    }
    Wide aWide(a.Coefficient());
    aWide.ScaleUp(aShift);
    Wide bWide(b.Coefficient());
    bWide.ScaleUp(bShift);
    if (aNegative == bNegative) {
        aWide.Add(bWide);
        return Pack(aNegative, aWide, scale, false);
    }
    if (aWide < bWide) {
        bWide.Subtract(aWide);
        return Pack(bNegative, bWide, scale, false);
    }
    aWide.Subtract(bWide);
    return Pack(aNegative, aWide, scale, false);
}

}  // namespace

Decimal96 operator+(const Decimal96& a, const Decimal96& b) {
    return AddSigned(a, b, b.negative_);
}

Decimal96 operator-(const Decimal96& a, const Decimal96& b) {
    return AddSigned(a, b, !b.negative_);
}

Decimal96 operator*(const Decimal96& a, const Decimal96& b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    const int scale = a.scale_ + b.scale_;
    if ((a.coefficient_ >> 64) == 0 && (b.coefficient_ >> 64) == 0) {
        const Uint128 product = a.coefficient_ * b.coefficient_;
        if (product < kLimit && scale <= Decimal96::kMaxScale) {
            return Make(negative, product, scale);
        }
    }
    return Pack(negative, Wide::Product(a.coefficient_, b.coefficient_), scale, false);
}

Decimal96 operator/(const Decimal96& a, const Decimal96& b) {
    if (b.IsZero()) throw DivisionByZeroError();
    const bool negative = a.IsNegative() != b.IsNegative();
    const int plainScale = std::max(0, a.scale_ - b.scale_);
    if (a.IsZero()) return Make(false, 0, plainScale);
    // The quotient to scale 29, the last digit and the remainder deciding
    // the rounding to 28 or fewer decimals.
    constexpr int kWorkScale = Decimal96::kMaxScale + 1;
    Wide quotient(a.coefficient_);
    quotient.ScaleUp(kWorkScale + b.scale_ - a.scale_);
    const bool inexact = quotient.Divide(b.coefficient_) != 0;
    Decimal96 result = Pack(negative, quotient, kWorkScale, inexact);
    // Trailing zeros go, down to the scale of the dividend over the divisor.
    StripZeros(result.coefficient_, result.scale_, plainScale);
    return result;
}

bool operator==(const Decimal96& a, const Decimal96& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal96& a, const Decimal96& b) {
    const bool aNegative = a.IsNegative();
    if (aNegative != b.IsNegative()) {
        return aNegative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Align the scales; a magnitude that leaves 128 bits is above any other.
    std::strong_ordering magnitude = std::strong_ordering::equal;
    if (a.scale_ >= b.scale_) {
        const std::optional<Uint128> bAligned = ScaleUpChecked(b.coefficient_, a.scale_ - b.scale_);
        magnitude = bAligned ? a.coefficient_ <=> *bAligned : std::strong_ordering::less;
    } else {
        const std::optional<Uint128> aAligned = ScaleUpChecked(a.coefficient_, b.scale_ - a.scale_);
        magnitude = aAligned ? *aAligned <=> b.coefficient_ : std::strong_ordering::greater;
    }
    return aNegative ? 0 <=> magnitude : magnitude;
}

}  // namespace decimal
