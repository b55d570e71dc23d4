// Failures of the decimal library. Every one derives from decimal::Error, so a
// caller can catch them all, or only the kind it handles.
#pragma once

#include <stdexcept>
#include <string>

namespace decimal {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A string, intermediate result or 16-bit count beyond its limit, or a value
// beyond the range of its type.
class OverflowError : public Error {
  public:
    OverflowError() : Error("Overflow") {}
    using Error::Error;
};

class DivisionByZeroError : public Error {
  public:
    DivisionByZeroError() : Error("Division by zero") {}
};

// Text that had to be read as a number and is not one.
class InvalidNumberError : public Error {
  public:
    explicit InvalidNumberError(const std::string& text)
        : Error("Not a number: \"" + text.substr(0, 40) + "\"") {}
};

// An operation outside its domain, such as the square root of a negative number.
class DomainError : public Error {
  public:
    using Error::Error;
};

}  // namespace decimal
