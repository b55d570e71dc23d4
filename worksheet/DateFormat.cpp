/*
 * Formats a local date and time through a pattern of letter codes, in the manner of the
 * worksheet's date command. Tokenise turns the pattern into tokens of text and codes, then
 * MarkMinutes reclassifies short month codes that sit beside hours or seconds. FormatDateTime
 * writes each token in turn, switching hours to a 12-hour clock when any am/pm designator is
 * present anywhere in the pattern. DateCommandFormat maps the command's argument to a preset
 * pattern or uses it as the pattern itself.
 */
#include "worksheet/DateFormat.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/TextCodec.h"
#include "worksheet/Characters.h"

namespace worksheet {
namespace {

constexpr std::array<std::u32string_view, 12> kMonthNames = {
    U"January", U"February", U"March",     U"April",   U"May",      U"June",
    U"July",    U"August",   U"September", U"October", U"November", U"December"};

constexpr std::array<std::u32string_view, 7> kDayNames = {
    U"Sunday", U"Monday", U"Tuesday", U"Wednesday", U"Thursday", U"Friday", U"Saturday"};

// kText copies one character literally. Every other code is replaced by a field of the date or
// time.
enum class Code { kText, kDay, kMonth, kYear, kHour, kMinute, kSecond, kDesignator };

struct Token {
    Code code = Code::kText;
    std::size_t width = 1;  // letters of the code: "mmm" is 3
    char32_t text = 0;      // kText: the character; kDesignator: its first letter
};

// Whether format at i starts with word (lower case), in either case.
bool StartsWith(std::u32string_view format, std::size_t i, std::u32string_view word) {
    if (format.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (AsciiLower(format[i + k]) != word[k]) return false;
    }
    return true;
}

// The same letter, in either case, from i on; at most limit.
std::size_t RunLength(std::u32string_view format, std::size_t i, std::size_t limit) {
    const char32_t letter = AsciiLower(format[i]);
    std::size_t run = 0;
    while (run < limit && i + run < format.size() && AsciiLower(format[i + run]) == letter)
        ++run;
    return run;
}

std::vector<Token> Tokenise(std::u32string_view format) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < format.size()) {
        const char32_t c = format[i];
        Token token{Code::kText, 1, c};
        // Designators are matched before single letters so that the "m" of "am/pm" is not read as
        // a month.
        if (StartsWith(format, i, U"am/pm")) {
            token = {Code::kDesignator, 5, c};
        } else if (StartsWith(format, i, U"ampm")) {
            token = {Code::kDesignator, 4, c};
        } else {
            switch (AsciiLower(c)) {
                case U'd':
                    token = {Code::kDay, RunLength(format, i, 4), c};
                    break;
                case U'm':
                    token = {Code::kMonth, RunLength(format, i, 4), c};
                    break;
                case U'y': {
                    const std::size_t run = RunLength(format, i, 4);
                    // A lone y stays literal text. "yyy" takes only two letters, leaving its third
                    // as text.
                    if (run >= 2) token = {Code::kYear, run == 4 ? 4u : 2u, c};
                    break;
                }
                case U'h':
                    token = {Code::kHour, RunLength(format, i, 2), c};
                    break;
                case U'n':
                    token = {Code::kMinute, RunLength(format, i, 2), c};
                    break;
                case U's':
                    token = {Code::kSecond, RunLength(format, i, 2), c};
                    break;
                default:
                    break;
            }
        }
        tokens.push_back(token);
        // Runs longer than a code's limit split: "ddddd" is a four-letter day code followed by a
        // one-letter one.
        i += token.width;
    }
    return tokens;
}

// "m" and "mm" next to an hour or a second are minutes.
void MarkMinutes(std::vector<Token>& tokens) {
    const Code kNone = Code::kText;
    // before holds the nearest non-text code to the left of each token. The reverse pass tracks
    // the nearest one to the right, updated only after a token is examined. For "h:mm" the minute
    // comes from the hour; for "mm:ss" it comes from the second.
    std::vector<Code> before(tokens.size(), kNone);
    Code last = kNone;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        before[i] = last;
        if (tokens[i].code != Code::kText) last = tokens[i].code;
    }
    Code next = kNone;
    for (std::size_t i = tokens.size(); i-- > 0;) {
        Token& token = tokens[i];
        const bool minutes = token.code == Code::kMonth && token.width <= 2 &&
                             (before[i] == Code::kHour || next == Code::kSecond);
        if (token.code != Code::kText) next = token.code;
        if (minutes) token.code = Code::kMinute;
    }
}

// value with at least width digits.
std::u32string Digits(long long value, std::size_t width) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Zeros go after the sign: -5 at width 2 is "-05".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    if (negative) digits.insert(0, 1, '-');
    return platform::Widen(digits);
}

std::size_t Wrapped(int value, int period) {
    // A true modulo that never goes negative: Wrapped(-1, 12) is 11. This keeps the name-table
    // indexes in range.
    return static_cast<std::size_t>(((value % period) + period) % period);
}

}  // namespace

std::u32string FormatDateTime(const LocalDateTime& t, std::u32string_view format) {
    std::vector<Token> tokens = Tokenise(format);
    MarkMinutes(tokens);
    // A single designator anywhere switches every hour token to the 12-hour clock.
    bool twelveHours = false;
    for (const Token& token : tokens)
        twelveHours = twelveHours || token.code == Code::kDesignator;

    const std::size_t hourOfDay = Wrapped(t.hour, 24);
    std::u32string out;
    for (const Token& token : tokens) {
        // Only two-letter codes pad to two digits. One-letter codes show as many digits as the
        // value has.
        const std::size_t pad = token.width == 2 ? 2 : 1;
        switch (token.code) {
            case Code::kText:
                out += token.text;
                break;
            case Code::kDay:
                if (token.width <= 2) {
                    out += Digits(t.day, pad);
                } else {
                    const std::u32string_view name = kDayNames[Wrapped(t.weekday, 7)];
                    out += token.width == 3 ? name.substr(0, 3) : name;
                }
                break;
            case Code::kMonth:
                if (token.width <= 2) {
                    out += Digits(t.month, pad);
                } else {
                    const std::u32string_view name = kMonthNames[Wrapped(t.month - 1, 12)];
                    out += token.width == 3 ? name.substr(0, 3) : name;
                }
                break;
            case Code::kYear:
                out += token.width == 4 ? Digits(t.year, 4)
                                        : Digits(static_cast<long long>(Wrapped(t.year, 100)), 2);
                break;
            case Code::kHour:
                if (twelveHours) {
                    // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
                    const std::size_t hour = hourOfDay % 12 == 0 ? 12 : hourOfDay % 12;
                    out += Digits(static_cast<long long>(hour), pad);
                } else {
                    out += Digits(t.hour, pad);
                }
                break;
            case Code::kMinute:
                out += Digits(t.minute, pad);
                break;
            case Code::kSecond:
                out += Digits(t.second, pad);
                break;
            case Code::kDesignator: {
                // Case follows only the designator's first letter, so "Am/pm" writes "AM".
                const bool upper = token.text >= U'A' && token.text <= U'Z';
                if (hourOfDay < 12) {
                    out += upper ? U"AM" : U"am";
                } else {
                    out += upper ? U"PM" : U"pm";
                }
                break;
            }
        }
    }
    return out;
}

std::u32string DateCommandFormat(std::u32string_view argument) {
    // An argument of two or more characters is itself the pattern.
    if (argument.size() >= 2) return std::u32string(argument);
    // An empty argument, or any single letter other than d, t, s or m, gives the full date and
    // time.
    const char32_t choice = argument.empty() ? U'b' : AsciiLower(argument[0]);
    switch (choice) {
        case U'd':
            return U"mmmm d, yyyy";
        case U't':
            return U"h:mm ampm";
        case U's':
            return U"mm/dd/yy";
        case U'm':
            return U"mm/dd/yy h:mm ampm";
        default:
            return U"mmmm d, yyyy h:mm ampm";
    }
}

}  // namespace worksheet
