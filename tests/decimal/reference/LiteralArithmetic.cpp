#include "reference/LiteralArithmetic.h"

#include <algorithm>
#include <string>

#include "decimal/DecimalErrors.h"

namespace reference {
namespace {

constexpr int kMaxLength = 32767;

// The digit-string helpers, written out here as well so that the reference
// shares no code with the library it checks. Positions are 1-based, as in the
// column steps below.

int Len(const std::string& s) {
    return static_cast<int>(s.size());
}

// The character at position pos, or "" outside the string.
std::string Mid(const std::string& s, int pos) {
    if (pos < 1 || pos > Len(s)) return "";
    return s.substr(static_cast<std::size_t>(pos - 1), 1);
}

// The first n characters.
std::string Left(const std::string& s, int n) {
    if (n <= 0) return "";
    return s.substr(0, static_cast<std::size_t>(std::min(n, Len(s))));
}

// Everything from position pos on.
std::string From(const std::string& s, int pos) {
    if (pos > Len(s)) return "";
    return s.substr(static_cast<std::size_t>(pos - 1));
}

// Position of the first "." (0 when there is none).
int PointAt(const std::string& s) {
    const auto found = s.find('.');
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

bool StartsWithMinus(const std::string& s) {
    return Mid(s, 1) == "-";
}

// The value of a one-character digit string; "", "-" and every other
// character that is not a digit count as 0.
int DigitValue(const std::string& ch) {
    if (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9') return ch[0] - '0';
    return 0;
}

std::string DigitString(int value) {
    return std::to_string(value);
}

bool HasNonZeroDigit(const std::string& s) {
    for (int i = 1; i <= Len(s); ++i) {
        const int value = DigitValue(Mid(s, i));
        if (value != 0) return true;
    }
    return false;
}

void CheckLength(int length) {
    if (length > kMaxLength) throw decimal::OverflowError();
}

void CheckLength(const std::string& s) {
    CheckLength(Len(s));
}

std::string RemoveCommasAndSpaces(std::string_view s) {
    std::string out;
    for (const char ch : s) {
        if (ch != ',' && ch != ' ') out += ch;
    }
    return out;
}

std::string NZeros(int n) {
    std::string zeros;
    for (int i = 1; i <= n; ++i)
        zeros += "0";
    return zeros;
}

std::string StripFrontZeros(std::string s) {
    while (Mid(s, 1) == "0")
        s = From(s, 2);
    return s;
}

std::string StripEndZeros(std::string s) {
    while (Mid(s, Len(s)) == "0")
        s = Left(s, Len(s) - 1);
    return s;
}

std::string StripPointOffRight(std::string s) {
    if (Mid(s, Len(s)) == ".") s = Left(s, Len(s) - 1);
    return s;
}

std::string RemoveDP(const std::string& s, int p, int n) {
    if (p < 1 || p > n) return s;
    if (p == 1) return From(s, 2);
    if (p == n) return Left(s, n - 1);
    return Left(s, p - 1) + From(s, p + 1);
}

int SigFigs(std::string s) {
    while (Mid(s, 1) == "0" || Mid(s, 1) == ".")
        s = From(s, 2);
    while (Mid(s, Len(s)) == "0")
        s = Left(s, Len(s) - 1);
    return PointAt(s) > 0 ? Len(s) - 1 : Len(s);
}

// s times a power of ten: p >= 1 moves the point p - 1 places right, p <= 0
// moves it -p places left.
std::string ShiftDecPoint(std::string s, int p) {
    const int length = Len(s);
    int b = PointAt(s);
    if (p >= 1) p = p - 1;
    if (p == 0) return s;

    int zLeft = 0;
    int zRight = 0;
    int c = 0;
    if (p > 0 && b == 0) {
        zRight = p;
    } else if (p > 0) {
        const int f = length - b;
        if (p < f) c = b + p;
        if (p > f) zRight = p - f;
    } else {
        if (b == 0) b = length + 1;
        if (-p < b) {
            c = b + p;
        } else {
            zLeft = -p - b + 1;
            c = 1;
        }
    }

    const int point = PointAt(s);
    if (point == 1) {
        s = From(s, 2);
    } else if (point > 1) {
        s = Left(s, point - 1) + From(s, point + 1);
    }
    s = NZeros(zLeft) + s + NZeros(zRight);
    if (c == 1) s = "." + s;
    if (c > 1) s = Left(s, c - 1) + "." + From(s, c);
    return s;
}

// Raw operands are limited to the longest string.
void CheckOperand(std::string_view raw) {
    if (raw.size() > static_cast<std::size_t>(kMaxLength)) throw decimal::OverflowError();
}

// Takes a leading "-" off s; true when there was one.
bool StripSign(std::string& s) {
    if (!StartsWithMinus(s)) return false;
    s = From(s, 2);
    return true;
}

// Only the first "." is the point; a later one reads as the digit 0.
std::string ExtraPointsToZeros(std::string s) {
    const int first = PointAt(s);
    for (int i = first + 1; first > 0 && i <= Len(s); ++i) {
        if (Mid(s, i) == ".") s = Left(s, i - 1) + "0" + From(s, i + 1);
    }
    return s;
}

std::string MinusToPlus(std::string s) {
    for (int i = 1; i <= Len(s); ++i) {
        if (Mid(s, i) == "-") s = Left(s, i - 1) + "+" + From(s, i + 1);
    }
    return s;
}

// Digits before and after the point.
int IntegerLength(const std::string& s) {
    const int p = PointAt(s);
    return p > 0 ? p - 1 : Len(s);
}

int FractionLength(const std::string& s) {
    const int p = PointAt(s);
    return p > 0 ? Len(s) - p : 0;
}

// a < b for two aligned operands, column by column from the left by digit
// value (the points stand at the same place and both read as 0).
bool AlignedLess(const std::string& a, const std::string& b) {
    for (int i = 1; i <= Len(a); ++i) {
        const int x = DigitValue(Mid(a, i));
        const int y = DigitValue(Mid(b, i));
        if (x != y) return x < y;
    }
    return false;
}

}  // namespace

std::string LargeAdd(std::string_view op, std::string_view aIn, std::string_view bIn) {
    CheckOperand(aIn);
    CheckOperand(bIn);

    // Step 1.
    std::string a = RemoveCommasAndSpaces(aIn);
    std::string b = RemoveCommasAndSpaces(bIn);
    bool negate = false;

    // Step 2: signs.
    const bool add = op == "+";
    const bool aNegative = StripSign(a);
    const bool bNegative = StripSign(b);
    bool subtract = false;
    if (add) {
        if (aNegative && bNegative) {
            negate = true;
        } else if (bNegative) {
            subtract = true;
        } else if (aNegative) {
            std::swap(a, b);
            subtract = true;
        }
    } else {
        if (aNegative && bNegative) {
            std::swap(a, b);
            subtract = true;
        } else if (aNegative) {
            negate = true;
        } else if (!bNegative) {
            subtract = true;
        }
    }
    a = ExtraPointsToZeros(a);
    b = ExtraPointsToZeros(b);
    if (Mid(a, Len(a)) == ".") a = Left(a, Len(a) - 1);
    if (Mid(b, Len(b)) == ".") b = Left(b, Len(b) - 1);

    // Step 3: align the points.
    const int fractionA = FractionLength(a);
    const int fractionB = FractionLength(b);
    if (fractionA < fractionB) {
        if (PointAt(a) == 0) a += ".";
        a += NZeros(fractionB - fractionA);
    }
    if (fractionB < fractionA) {
        if (PointAt(b) == 0) b += ".";
        b += NZeros(fractionA - fractionB);
    }
    const int integerA = IntegerLength(a);
    const int integerB = IntegerLength(b);
    if (integerA < integerB) a = NZeros(integerB - integerA) + a;
    if (integerB < integerA) b = NZeros(integerA - integerB) + b;

    // Step 4.
    const int n = Len(a);
    CheckLength(n);

    // Step 5.
    if (subtract && AlignedLess(a, b)) {
        std::swap(a, b);
        negate = true;
    }

    // Step 6: the columns, right to left.
    std::string result;
    int carry = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string x = Mid(a, n - i + 1);
        const std::string y = Mid(b, n - i + 1);
        if (x == ".") {
            result.insert(0, ".");
            continue;
        }
        int s = 0;
        if (!subtract) {
            s = DigitValue(x) + DigitValue(y) + carry;
            if (s >= 10) {
                s = s - 10;
                carry = 1;
            } else {
                carry = 0;
            }
        } else {
            s = DigitValue(x) - DigitValue(y) + carry;
            if (s < 0) {
                s = s + 10;
                carry = -1;
            } else {
                carry = 0;
            }
        }
        result.insert(0, DigitString(s));
    }

    // Step 7.
    if (carry == 1) result.insert(0, "1");
    CheckLength(result);

    // Steps 8 to 11.
    if (subtract) result = StripFrontZeros(result);
    if (negate) result.insert(0, "-");
    CheckLength(result);
    if (PointAt(result) > 0) result = StripEndZeros(result);
    result = StripPointOffRight(result);
    if (!HasNonZeroDigit(result)) result = "0";
    return result;
}

std::string LargeMultiply(std::string_view aIn, std::string_view bIn) {
    CheckOperand(aIn);
    CheckOperand(bIn);

    // Step 1.
    std::string a = RemoveCommasAndSpaces(aIn);
    std::string b = RemoveCommasAndSpaces(bIn);
    bool negate = false;
    if (StripSign(a)) negate = true;
    if (StripSign(b)) negate = !negate;
    a = ExtraPointsToZeros(a);
    b = ExtraPointsToZeros(b);

    // Step 2.
    if (SigFigs(a) == 0 || SigFigs(b) == 0) return "0";

    // The product has at most this many characters.
    const int fractions = FractionLength(a) + FractionLength(b);
    CheckLength(IntegerLength(a) + IntegerLength(b) + fractions + (fractions > 0 ? 1 : 0));

    // Step 3.
    const int lengthA = Len(a);
    const int lengthB = Len(b);
    const int pb = PointAt(b) > 0 ? PointAt(b) : lengthB + 1;
    std::string total;

    // Step 4: one row per digit of b, from the right.
    for (int i = 1; i <= lengthB; ++i) {
        const std::string d = Mid(b, lengthB - i + 1);
        if (d == ".") continue;
        const int shift = pb - lengthB + i - 1;

        std::string row;
        int carry = 0;
        for (int j = 1; j <= lengthA; ++j) {
            const std::string x = Mid(a, lengthA - j + 1);
            if (x == ".") {
                row.insert(0, ".");
                continue;
            }
            const int t = DigitValue(x) * DigitValue(d) + carry;
            int digit = 0;
            if (t < 10) {
                carry = 0;
                digit = t;
            } else {
                carry = t / 10;
                digit = t - 10 * carry;
            }
            row.insert(0, DigitString(digit));
        }
        if (carry > 0) row.insert(0, DigitString(carry));
        CheckLength(row);

        row = ShiftDecPoint(row, shift);
        CheckLength(row);
        total = LargeAdd("+", total, row);
    }

    // Steps 5 to 7.
    if (PointAt(total) > 0) total = StripEndZeros(total);
    total = StripPointOffRight(total);
    total = StripFrontZeros(total);
    if (!HasNonZeroDigit(total)) return "0";
    if (negate) total.insert(0, "-");
    CheckLength(total);
    return total;
}

std::string LargeDiv(int16_t& count, std::string_view dividendIn, std::string_view divisorIn) {
    CheckOperand(dividendIn);
    CheckOperand(divisorIn);
    const int figures = std::max(1, static_cast<int>(count));

    // Step 1.
    std::string dividend = RemoveCommasAndSpaces(dividendIn);
    std::string divisor = RemoveCommasAndSpaces(divisorIn);
    bool negate = false;
    if (StripSign(dividend)) negate = true;
    if (StripSign(divisor)) negate = !negate;
    dividend = ExtraPointsToZeros(dividend);
    divisor = ExtraPointsToZeros(divisor);
    // A "-" left after the sign reads as 0, but LargeAdd would take it for a
    // sign: write it as "+", which reads as 0 too.
    dividend = MinusToPlus(dividend);
    divisor = MinusToPlus(divisor);
    if (!HasNonZeroDigit(divisor)) throw decimal::DivisionByZeroError();

    // Step 2.
    dividend = StripFrontZeros(dividend);
    const int a = PointAt(dividend) > 0 ? PointAt(dividend) : Len(dividend);

    // Step 3: the dividend's point goes into e. The cut keeps the integer
    // part and the point.
    int e = 0;
    if (PointAt(dividend) > 0) {
        const int p = PointAt(dividend);
        int length = Len(dividend);
        const int keep = std::max(figures + 1, p);
        if (length > keep) {
            dividend = Left(dividend, keep);
            length = keep;
        }
        e = p - length;
        dividend = RemoveDP(dividend, p, length);
        dividend = StripFrontZeros(dividend);
    }

    // Step 4: likewise the divisor's, keeping count figures from its first
    // significant one.
    divisor = StripFrontZeros(divisor);
    if (PointAt(divisor) > 0) {
        const int p = PointAt(divisor);
        int length = Len(divisor);
        int f = 0;
        for (int i = Len(divisor); i >= 1; --i) {
            if (DigitValue(Mid(divisor, i)) != 0) f = i;
        }
        const int keep = std::max({figures + 1, p, f + figures - 1});
        if (length > keep) {
            divisor = Left(divisor, keep);
            length = keep;
        }
        e = e + length - p;
        divisor = RemoveDP(divisor, p, length);
        divisor = StripFrontZeros(divisor);
    }

    // Step 5.
    while (Mid(divisor, Len(divisor)) == "0") {
        divisor = Left(divisor, Len(divisor) - 1);
        e = e - 1;
    }

    // Step 6.
    const int lengthA = Len(dividend);
    const int lengthB = Len(divisor);
    std::string quotient;
    std::string tail;
    std::string remainder;

    // Step 7.
    const auto bringDown = [&](std::string& c) {
        if (!tail.empty()) {
            c += Mid(tail, 1);
            tail = From(tail, 2);
        } else {
            c += "0";
            e = e - 1;
        }
    };

    // Step 8.
    int n = figures;
    if (figures < a + e) {
        n = a + e + 1;
        CheckLength(n);
        count = static_cast<int16_t>(n);
    }

    // Step 9.
    for (int i = 1; i <= n; ++i) {
        const bool first = i == 1;
        std::string c;
        if (first) {
            if (lengthA == lengthB) {
                c = dividend;
            } else if (lengthA > lengthB) {
                c = Left(dividend, lengthB);
                tail = From(dividend, lengthB + 1);
            } else {
                c = dividend + NZeros(lengthB - lengthA);
                e = e - (lengthB - lengthA);
            }
        } else {
            c = remainder;
            bringDown(c);
        }

        if (StartsWithMinus(LargeAdd("-", c, divisor))) {
            bringDown(c);
            if (!first) {
                quotient += "0";
                i = i + 1;
            }
        }

        int k = 0;
        std::string r = c;
        std::string last;
        while (!StartsWithMinus(r)) {
            k = k + 1;
            last = r;
            r = LargeAdd("-", r, divisor);
        }
        quotient += DigitString(k - 1);
        remainder = last;
    }
    CheckLength(quotient);

    // Digits never brought down still carry their place value.
    e = e + Len(tail);

    // Step 10.
    if (e > 0) e = e + 1;
    std::string result = ShiftDecPoint(quotient, e);
    CheckLength(result);

    // Steps 11 and 12, the result without leading zeros.
    if (PointAt(result) > 0) result = StripEndZeros(result);
    result = StripPointOffRight(result);
    result = StripFrontZeros(result);
    if (!HasNonZeroDigit(result)) return "0";
    if (negate) result.insert(0, "-");
    CheckLength(result);
    return result;
}

}  // namespace reference
