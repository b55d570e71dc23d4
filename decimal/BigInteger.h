// A non-negative arbitrary-precision integer read from and written as decimal
// digits; the fast core under the digit-string operations. Internal.
#pragma once

#include <gmp.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace decimal::detail {

class BigInteger {
  public:
    BigInteger() { mpz_init(value_); }
    explicit BigInteger(unsigned long value) { mpz_init_set_ui(value_, value); }
    // digits: "0" to "9" only; "" is zero.
    explicit BigInteger(std::string_view digits);
    BigInteger(const BigInteger& other) { mpz_init_set(value_, other.value_); }
    BigInteger& operator=(const BigInteger& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    ~BigInteger() { mpz_clear(value_); }

    bool IsZero() const { return mpz_sgn(value_) == 0; }
    // Number of decimal digits (1 for zero).
    std::size_t DigitCount() const;
    std::string ToString() const;

    static BigInteger Product(const BigInteger& a, const BigInteger& b);
    static BigInteger Quotient(const BigInteger& a, const BigInteger& b);  // truncated
    static BigInteger Power(const BigInteger& base, unsigned long exponent);
    static BigInteger Factorial(unsigned long n);
    static BigInteger SquareRoot(const BigInteger& a);  // truncated

  private:
    mpz_t value_;
};

}  // namespace decimal::detail
