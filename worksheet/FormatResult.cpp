/*
 * Turns a value into worksheet text: DecimalMask maps a decimal-places setting to the fraction
 * part of a mask, and the two formatters put that part either after a grouped integer mask or into
 * a scientific mask, then drop a bare trailing point.
 */
#include "worksheet/FormatResult.h"

#include <cmath>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberMask.h"
#include "decimal/NumberReader.h"

namespace worksheet {
namespace {

// The decimal part of the mask for a setting; free decimals as given.
std::string DecimalMask(std::string_view setting, int freeDecimals) {
    if (setting == "$") return ".00";
    if (setting == "f") return "." + std::string(static_cast<std::size_t>(freeDecimals), '#');
    // A numeric setting is truncated, so "2.7" gives ".##"; text the reader rejects becomes
    // BadDecimalPlaces.
    double decimals = 0;
    try {
        decimals = std::trunc(decimal::ToDouble(setting));
    } catch (const decimal::Error&) {
        throw BadDecimalPlaces(std::string(setting));
    }
    // More decimals than any value has are as good as free.
    if (decimals < 0) throw BadDecimalPlaces(std::string(setting));
    if (decimals > 400) decimals = 400;
    return "." + std::string(static_cast<std::size_t>(decimals), '#');
}

// With setting "0" the grouped mask ends in "."; a point left at the very end of the text is
// removed here.
std::string WithoutTrailingPoint(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Only BadDecimalPlaces is caught, and the free-decimal count passed does not affect the check.
bool IsValidDecimalPlaces(std::string_view setting) {
    try {
        DecimalMask(setting, 0);
        return true;
    } catch (const BadDecimalPlaces&) {
        return false;
    }
}

std::string FormatResult(double value, std::string_view setting) {
    const std::string decimals = DecimalMask(setting, 15);
    const double magnitude = std::fabs(value);
    if ((magnitude < 0.001 || magnitude > 1e9) && value != 0 && setting != "$") {
        return decimal::FormatWithMask(value, "0" + decimals + "E+####");
    }
    return WithoutTrailingPoint(decimal::FormatWithMask(value, "#,###,###,###,##0" + decimals));
}

std::string FormatResultHP(const decimal::Decimal96& value, std::string_view setting) {
    static const decimal::Decimal96 kLarge = decimal::Decimal96::Parse("1E14");
    static const decimal::Decimal96 kSmall = decimal::Decimal96::Parse("1E-14");
    const std::string decimals = DecimalMask(setting, 29);
    const decimal::Decimal96 magnitude = value.Abs();
    // Unlike FormatResult, both bounds are inclusive here, so a magnitude of exactly 1E14 already
    // takes the scientific form.
    if ((magnitude <= kSmall || magnitude >= kLarge) && !value.IsZero() && setting != "$") {
        return decimal::FormatWithMask(value, "0" + decimals + "E+####");
    }
    return WithoutTrailingPoint(
        decimal::FormatWithMask(value, "#,###,###,###,###,###,###,###,###,###,##0" + decimals));
}

}  // namespace worksheet
