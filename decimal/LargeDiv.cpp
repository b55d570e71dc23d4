// Long division to a number of significant figures. The preparation of the
// operands (the cuts, the exponent, the number of rounds) follows the
// schoolbook method step by step; the rounds themselves, which bring down one
// digit at a time and find each quotient digit by repeated subtraction, are
// replaced by one whole-number division that gives the same digits.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/BigInteger.h"
#include "decimal/DecimalString.h"
#include "decimal/DigitText.h"

namespace decimal {
namespace {

using detail::BigInteger;
using detail::CheckLength;
using detail::PositionOf;

std::string DigitValues(std::string_view s) {
    std::string digits(s.size(), '0');
    for (std::size_t i = 0; i < s.size(); ++i)
        digits[i] = static_cast<char>('0' + detail::DigitValue(s[i]));
    return digits;
}

// Takes the point out of an operand cut to at most keep characters, and
// returns how many fraction digits it had.
int TakeOutPoint(std::string& s, int point, int keep) {
    int length = static_cast<int>(s.size());
    if (length > keep) {
        s.resize(static_cast<std::size_t>(keep));
        length = keep;
    }
    s = StripFrontZeros(RemoveDP(s, static_cast<int16_t>(point), static_cast<int16_t>(length)));
    return length - point;
}

// digits / divisor for a divisor below 10^9, nine digits at a time; the
// quotient without leading zeros ("0" for zero).
std::string ShortQuotient(std::string_view digits, uint64_t divisor) {
    std::string quotient;
    quotient.reserve(digits.size());
    uint64_t remainder = 0;
    std::size_t at = 0;
    // The first chunk takes what is left over from whole chunks of nine.
    std::size_t chunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    while (at < digits.size()) {
        uint64_t value = 0;
        uint64_t scale = 1;
        for (std::size_t i = 0; i < chunk; ++i) {
            value = value * 10 + static_cast<uint64_t>(digits[at + i] - '0');
            scale *= 10;
        }
        remainder = remainder * scale + value;  // below 10^18
        uint64_t part = remainder / divisor;
        remainder %= divisor;
        const std::size_t end = quotient.size() + chunk;
        quotient.resize(end);
        for (std::size_t i = end; i-- > end - chunk;) {
            quotient[i] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
        at += chunk;
        chunk = 9;
    }
    const std::size_t first = quotient.find_first_not_of('0');
    return first == std::string::npos ? "0" : quotient.substr(first);
}

std::string Quotient(const std::string& digits, const std::string& divisorDigits) {
    const std::string divisor = StripFrontZeros(divisorDigits);
    if (divisor.size() <= 9) return ShortQuotient(digits, std::stoull(divisor));
    return BigInteger::Quotient(BigInteger(digits), BigInteger(divisorDigits)).ToString();
}

int FirstSignificant(std::string_view s) {
    const std::size_t at = detail::FindSignificant(s);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

std::string LargeDiv(int16_t& count, std::string_view dividend, std::string_view divisor) {
    const detail::Operand top = detail::ReadOperand(dividend);
    const detail::Operand bottom = detail::ReadOperand(divisor);
    if (!detail::HasNonZeroDigit(bottom.body)) throw DivisionByZeroError();
    const int figures = std::max<int>(count, 1);

    std::string d = StripFrontZeros(top.body);
    const int pointDividend = PositionOf(d, '.');
    const int a = pointDividend > 0 ? pointDividend : static_cast<int>(d.size());

    // value = digits(d) / digits(v) * 10^e
    int e = 0;
    if (pointDividend > 0) {
        e -= TakeOutPoint(d, pointDividend, std::max(figures + 1, pointDividend));
    }
    std::string v = StripFrontZeros(bottom.body);
    if (const int point = PositionOf(v, '.'); point > 0) {
        e += TakeOutPoint(v, point,
                          std::max({figures + 1, point, FirstSignificant(v) + figures - 1}));
    }
    while (!v.empty() && v.back() == '0') {
        v.pop_back();
        --e;
    }

    int rounds = figures;
    if (figures < a + e) {
        rounds = a + e + 1;
        CheckLength(static_cast<std::size_t>(rounds));
        count = static_cast<int16_t>(rounds);
    }

    // The digits brought down in turn: the dividend's, then zeros.
    const int dividendLength = static_cast<int>(d.size());
    const int divisorLength = static_cast<int>(v.size());
    const std::string dividendDigits = DigitValues(d);
    const std::string divisorDigits = DigitValues(v);
    const auto broughtDown = [&](int digits) {
        std::string s =
            dividendDigits.substr(0, static_cast<std::size_t>(std::min(digits, dividendLength)));
        s.append(static_cast<std::size_t>(std::max(0, digits - dividendLength)), '0');
        return s;
    };

    // The first round takes as many digits as the divisor has, and one more
    // when those are smaller than the divisor.
    int firstRound = divisorLength;
    if (broughtDown(firstRound) < divisorDigits) ++firstRound;

    // Every later round brings down one digit and writes one quotient digit;
    // a round whose digit is 0 brings down a second one and writes its digit
    // too, counting for two rounds.
    std::string quotient = Quotient(broughtDown(firstRound + rounds), divisorDigits);
    // The first round's digits (usually one) stand before the rounds digits
    // that the later rounds can reach.
    if (static_cast<int>(quotient.size()) <= rounds) {
        quotient.insert(0, static_cast<std::size_t>(rounds + 1) - quotient.size(), '0');
    }
    const int firstDigits = static_cast<int>(quotient.size()) - rounds;
    int taken = 0;
    for (int round = 2; round <= rounds;) {
        const bool zero = quotient[static_cast<std::size_t>(firstDigits + taken)] == '0';
        taken += zero ? 2 : 1;
        round += zero ? 2 : 1;
    }
    quotient.resize(static_cast<std::size_t>(firstDigits + taken));
    CheckLength(quotient);

    // Digits left in the dividend were never brought down; their places count.
    e -= firstRound + taken - dividendLength;
    if (e > 0) ++e;
    std::string result = detail::StripFraction(detail::ShiftPoint(quotient, e));
    result = StripFrontZeros(result);
    if (!detail::HasNonZeroDigit(result)) return "0";
    if (top.negative != bottom.negative) {
        result.insert(result.begin(), '-');
        CheckLength(result);
    }
    return result;
}

}  // namespace decimal
