// Literal, digit-by-digit decimal string arithmetic: the schoolbook column
// algorithms, one character at a time, kept as the reference that the fast
// library is checked against (same results, byte for byte, and the same
// overflow errors).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

std::string LargeAdd(std::string_view op, std::string_view a, std::string_view b);
std::string LargeMultiply(std::string_view a, std::string_view b);
std::string LargeDiv(int16_t& count, std::string_view dividend, std::string_view divisor);

}  // namespace reference
