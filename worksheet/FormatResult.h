// The text of a value written into a worksheet, by the decimal-places
// setting: "$" two decimals always, "f" as many as the value needs, or a
// number n for at most n decimals.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "decimal/Decimal96.h"

namespace worksheet {

// A decimal-places setting that is not "$", "f" or a number from 0 up.
class BadDecimalPlaces : public std::runtime_error {
  public:
    explicit BadDecimalPlaces(const std::string& setting)
        : std::runtime_error("Bad decimal places: \"" + setting.substr(0, 20) + "\"") {}
};

// Whether setting is "$", "f" or a number of decimals from 0 up.
bool IsValidDecimalPlaces(std::string_view setting);

// Standard precision. Scientific form (1E-4, 3E+10) below 0.001 and above
// 1E9 in magnitude, except with "$".
std::string FormatResult(double value, std::string_view setting);

// High precision: 29 decimals free; scientific form from 1E14 up and 1E-14
// down in magnitude, except with "$".
std::string FormatResultHP(const decimal::Decimal96& value, std::string_view setting);

}  // namespace worksheet
