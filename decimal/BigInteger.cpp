#include "decimal/BigInteger.h"

#include <string>

namespace decimal::detail {

BigInteger::BigInteger(std::string_view digits) {
    mpz_init(value_);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return;
    const std::string text(digits.substr(first));
    mpz_set_str(value_, text.c_str(), 10);
}

std::size_t BigInteger::DigitCount() const {
    if (IsZero()) return 1;
    // mpz_sizeinbase may count one digit too many.
    std::size_t digits = mpz_sizeinbase(value_, 10);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, digits - 1);
    if (mpz_cmp(value_, power) < 0) --digits;
    mpz_clear(power);
    return digits;
}

std::string BigInteger::ToString() const {
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(text.find('\0'));
    return text;
}

BigInteger BigInteger::Product(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_mul(result.value_, a.value_, b.value_);
    return result;
}

BigInteger BigInteger::Quotient(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_tdiv_q(result.value_, a.value_, b.value_);
    return result;
}

BigInteger BigInteger::Power(const BigInteger& base, unsigned long exponent) {
    BigInteger result;
    mpz_pow_ui(result.value_, base.value_, exponent);
    return result;
}

BigInteger BigInteger::Factorial(unsigned long n) {
    BigInteger result;
    mpz_fac_ui(result.value_, n);
    return result;
}

BigInteger BigInteger::SquareRoot(const BigInteger& a) {
    BigInteger result;
    mpz_sqrt(result.value_, a.value_);
    return result;
}

}  // namespace decimal::detail
