#include "decimal/NumberMask.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "decimal/DecimalErrors.h"
#include "decimal/NumberReader.h"
#include "decimal/NumberText.h"

namespace decimal {
namespace {

// A mask taken apart. Characters that are neither placeholders nor part of
// the number's layout are copied: those before the first placeholder in front
// of the number, all others after it. A minus sign goes before everything.
struct Mask {
    std::string prefix;
    std::string suffix;
    int integerPlaceholders = 0;
    int integerZeros = 0;
    bool grouped = false;
    bool hasPoint = false;
    int decimals = 0;
    // Decimals always written: up to the last "0" after the point.
    int decimalZeros = 0;
    bool scientific = false;
    char exponentLetter = 'E';
    bool exponentAlwaysSigned = false;
    int exponentZeros = 0;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

Mask ParseMask(std::string_view text) {
    enum class Section { kBefore, kInteger, kDecimals, kExponent };
    Mask mask;
    Section section = Section::kBefore;
    bool commaPending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (section == Section::kExponent) {
            if (c == '0') {
                ++mask.exponentZeros;
            } else if (c != '#') {
                mask.suffix += c;
            }
        } else if (IsPlaceholder(c)) {
            if (section == Section::kDecimals) {
                ++mask.decimals;
                if (c == '0') mask.decimalZeros = mask.decimals;
            } else {
                // A comma counts only between two integer placeholders.
                if (commaPending) mask.grouped = true;
                commaPending = false;
                section = Section::kInteger;
                ++mask.integerPlaceholders;
                if (c == '0') ++mask.integerZeros;
            }
        } else if (c == ',' && section == Section::kInteger) {
            commaPending = true;
        } else if (c == '.' && !mask.hasPoint) {
            mask.hasPoint = true;
            section = Section::kDecimals;
        } else if ((c == 'E' || c == 'e') && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-') &&
                   mask.integerPlaceholders + mask.decimals > 0) {
            mask.scientific = true;
            mask.exponentLetter = c;
            mask.exponentAlwaysSigned = text[i + 1] == '+';
            ++i;
            section = Section::kExponent;
        } else if (section == Section::kBefore) {
            mask.prefix += c;
        } else {
            mask.suffix += c;
        }
    }
    // A mask without any digit placeholder still shows the number.
    if (mask.integerPlaceholders + mask.decimals == 0) mask.integerZeros = 1;
    return mask;
}

// Rounds digits * 10^exponent half away from zero to a multiple of 10^unit.
// Digits never start with "0"; zero is no digits at all.
void RoundAt(std::string& digits, int64_t& exponent, int64_t unit) {
    if (digits.empty() || exponent >= unit) return;
    const auto length = static_cast<int64_t>(digits.size());
    const int64_t dropped = unit - exponent;
    if (dropped > length) {
        digits.clear();
        exponent = 0;
        return;
    }
    const bool up = digits[static_cast<std::size_t>(length - dropped)] >= '5';
    digits.resize(static_cast<std::size_t>(length - dropped));
    exponent = unit;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    } else if (digits.empty()) {
        exponent = 0;
    }
}

std::string Zeros(int64_t count) {
    return std::string(static_cast<std::size_t>(std::max<int64_t>(count, 0)), '0');
}

std::string Grouped(const std::string& integer) {
    std::string text;
    const std::size_t length = integer.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) text += ',';
        text += integer[i];
    }
    return text;
}

void TrimDecimals(std::string& decimals, int keep) {
    while (decimals.size() > static_cast<std::size_t>(keep) && decimals.back() == '0') {
        decimals.pop_back();
    }
}

std::string FormatFixed(const NumberParts& number, const Mask& mask) {
    std::string digits = number.digits;
    int64_t exponent = number.exponent;
    RoundAt(digits, exponent, -mask.decimals);
    // The rounded value times 10^decimals, with enough leading zeros for the
    // decimals and the integer "0"s.
    std::string scaled = digits.empty() ? "" : digits + Zeros(exponent + mask.decimals);
    const auto width = static_cast<std::size_t>(mask.decimals + mask.integerZeros);
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
    const std::size_t integerLength = scaled.size() - static_cast<std::size_t>(mask.decimals);
    const std::string integer = scaled.substr(0, integerLength);
    std::string decimals = scaled.substr(integerLength);
    TrimDecimals(decimals, mask.decimalZeros);

    std::string text = mask.grouped ? Grouped(integer) : integer;
    if (mask.hasPoint) text += '.' + decimals;
    return text;
}

std::string FormatScientific(const NumberParts& number, const Mask& mask) {
    const int integerDigits = std::max(mask.integerZeros, 1);
    std::string digits = number.digits;
    int64_t exponent = number.exponent;
    int64_t power = 0;
    std::string scaled;
    if (digits.empty()) {
        scaled = Zeros(integerDigits + mask.decimals);
    } else {
        // value = mantissa * 10^power, with integerDigits figures before the
        // mantissa's point. A carry out of the rounding adds a figure, so the
        // power is found again and the extra (zero) figure dropped.
        for (int pass = 0; pass < 2; ++pass) {
            power = static_cast<int64_t>(digits.size()) + exponent - integerDigits;
            RoundAt(digits, exponent, power - mask.decimals);
        }
        scaled = digits + Zeros(exponent - (power - mask.decimals));
    }
    const std::string integer = scaled.substr(0, static_cast<std::size_t>(integerDigits));
    std::string decimals = scaled.substr(static_cast<std::size_t>(integerDigits));
    TrimDecimals(decimals, mask.decimalZeros);

    std::string text = integer;
    if (!decimals.empty()) text += '.' + decimals;
    text += mask.exponentLetter;
    if (power < 0) {
        text += '-';
    } else if (mask.exponentAlwaysSigned) {
        text += '+';
    }
    const std::string powerDigits = std::to_string(power < 0 ? -power : power);
    text += Zeros(mask.exponentZeros - static_cast<int64_t>(powerDigits.size())) + powerDigits;
    return text;
}

std::string Format(const NumberParts& number, std::string_view maskText) {
    const Mask mask = ParseMask(maskText);
    std::string text = number.negative && !number.IsZero() ? "-" : "";
    text += mask.prefix;
    text += mask.scientific ? FormatScientific(number, mask) : FormatFixed(number, mask);
    text += mask.suffix;
    return text;
}

NumberParts PartsOf(const std::string& numberText) {
    const std::optional<NumberParts> parts = ReadNumber(numberText);
    if (!parts) throw InvalidNumberError(numberText);
    return *parts;
}

}  // namespace

std::string FormatWithMask(double value, std::string_view mask) {
    return Format(PartsOf(NumberText(value)), mask);
}

std::string FormatWithMask(const Decimal96& value, std::string_view mask) {
    return Format(PartsOf(value.ToString()), mask);
}

}  // namespace decimal
