// The small helpers every routine of the decimal string library uses.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/DecimalString.h"
#include "decimal/DigitText.h"

namespace decimal {
namespace detail {

// Only a "-" in the first place, after commas and spaces are gone, marks a negative operand. Every
// "." after the first becomes "0", so "1.2.3" reads as body "1.203".
Operand ReadOperand(std::string_view text) {
    CheckLength(text);
    Operand operand;
    operand.body = RemoveCommasAndSpaces(text);
    if (!operand.body.empty() && operand.body.front() == '-') {
        operand.negative = true;
        operand.body.erase(0, 1);
    }
    const std::size_t point = operand.body.find('.');
    if (point != std::string::npos) {
        std::replace(operand.body.begin() + static_cast<std::ptrdiff_t>(point) + 1,
                     operand.body.end(), '.', '0');
    }
    return operand;
}

bool HasNonZeroDigit(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// A positive p moves the point p - 1 places right, and a negative p moves it -p places left; both
// 0 and 1 leave s unchanged. For example, "12.345" with p = 2 gives "123.45", and with p = 5 it
// gives "123450".
std::string ShiftPoint(std::string_view s, int p) {
    CheckLength(s);
    const int length = static_cast<int>(s.size());
    const int point = PositionOf(s, '.');
    if (p >= 1) --p;
    if (p == 0) return std::string(s);

    int zerosLeft = 0;
    int zerosRight = 0;
    int pointBefore = 0;  // 1: result starts with ".", 0: no point
    if (p > 0) {
        if (point == 0) {
            zerosRight = p;
        } else {
            const int fraction = length - point;
            if (p < fraction) {
                pointBefore = point + p;
            } else if (p > fraction) {
                zerosRight = p - fraction;
            }
        }
    } else {
        // With no point, the point is taken to stand just after the last character.
        const int pointAt = point == 0 ? length + 1 : point;
        if (-p < pointAt) {
            pointBefore = pointAt + p;
        } else {
            // The point runs past the first digit, so zeros fill in before it: "12345" with p = -6
            // gets one zero and comes out as ".012345".
            zerosLeft = -p - pointAt + 1;
            pointBefore = 1;
        }
    }
    // The final length is checked before anything is built: the old point is dropped, and the
    // added zeros and any new point are counted.
    CheckLength(static_cast<std::size_t>(length - (point > 0 ? 1 : 0) + zerosLeft + zerosRight +
                                         (pointBefore >= 1 ? 1 : 0)));

    std::string result(static_cast<std::size_t>(zerosLeft), '0');
    if (point == 0) {
        result += s;
    } else {
        result += s.substr(0, static_cast<std::size_t>(point - 1));
        result += s.substr(static_cast<std::size_t>(point));
    }
    result.append(static_cast<std::size_t>(zerosRight), '0');
    // pointBefore is the 1-based place of the new point in the result, so it goes in at index
    // pointBefore - 1.
    if (pointBefore >= 1) result.insert(static_cast<std::size_t>(pointBefore - 1), 1, '.');
    return result;
}

// Trailing zeros go only when there is a point, so "1200" keeps its zeros while "12.00" becomes
// "12".
std::string StripFraction(std::string_view s) {
    std::string result(s);
    if (result.find('.') != std::string::npos) result = StripEndZeros(result);
    return StripPointOffRight(result);
}

}  // namespace detail

std::string RemoveCommasAndSpaces(std::string_view s) {
    detail::CheckLength(s);
    std::string result(s);
    result.erase(
        std::remove_if(result.begin(), result.end(), [](char c) { return c == ',' || c == ' '; }),
        result.end());
    return result;
}

std::string NZeros(int16_t n) {
    return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), '0');
}

std::string NString(int16_t n, std::string_view s) {
    if (n <= 0) return {};
    detail::CheckLength(static_cast<std::size_t>(n) * s.size());
    std::string result;
    result.reserve(static_cast<std::size_t>(n) * s.size());
    for (int i = 0; i < n; ++i)
        result += s;
    return result;
}

// All zeros give an empty string, not "0", and "0.5" gives ".5".
std::string StripFrontZeros(std::string_view s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// Integer zeros go too ("100" gives "1"), which is why StripFraction calls this only when a point
// is present.
std::string StripEndZeros(std::string_view s) {
    const std::size_t last = s.find_last_not_of('0');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string StripPointOffRight(std::string_view s) {
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    return std::string(s);
}

// p is the 1-based place of the point and n the length; a p outside 1 to n leaves s as it is. The
// parts before and after the point are joined: "12.34" with p = 3 and n = 5 gives "1234".
std::string RemoveDP(std::string_view s, int16_t p, int16_t n) {
    if (p < 1 || p > n) return std::string(s);
    const auto take = [&s](std::size_t count) { return s.substr(0, std::min(count, s.size())); };
    const auto last = [&s](std::size_t count) {
        return count >= s.size() ? s : s.substr(s.size() - count);
    };
    const auto un = static_cast<std::size_t>(n);
    const auto up = static_cast<std::size_t>(p);
    if (p == 1) return std::string(last(un - 1));
    if (p == n) return std::string(take(un - 1));
    return std::string(take(up - 1)) + std::string(last(un - up));
}

// Leading zeros and points are dropped, then trailing zeros, and a point left inside counts as no
// figure. So "0.00120" has 2, "120.50" has 4, and "1200" has 2.
int16_t SigFigs(std::string_view s) {
    detail::CheckLength(s);
    while (!s.empty() && (s.front() == '0' || s.front() == '.'))
        s.remove_prefix(1);
    while (!s.empty() && s.back() == '0')
        s.remove_suffix(1);
    std::size_t figures = s.size();
    if (s.find('.') != std::string_view::npos) --figures;
    return static_cast<int16_t>(figures);
}

std::string ShiftDecPoint(std::string_view s, int16_t p) {
    return detail::ShiftPoint(s, p);
}

}  // namespace decimal
