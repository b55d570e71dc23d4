// Character classes and the case rule of worksheet text: command names and
// arguments compare in lower case, ASCII letters only.
#pragma once

#include <string>
#include <string_view>

namespace worksheet {

inline bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// The operators that, after a space, apply to the running total.
inline bool IsHighOperator(char32_t c) {
    return c == U'*' || c == U'/' || c == U'^' || c == U'\\' || c == U'&';
}
inline char32_t AsciiLower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}
inline char32_t AsciiUpper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}
inline std::u32string AsciiLower(std::u32string_view s) {
    std::u32string out(s);
    for (char32_t& c : out)
        c = AsciiLower(c);
    return out;
}

}  // namespace worksheet
