/*
 * Readies worksheet text before evaluation. PrepareWorksheet trims leading blanks, strips the
 * trailing run of number characters with StripTrailingNumber, spaces out the markup with
 * NormaliseWorksheet and rejects text longer than kMaxWorksheetLength. nullopt means nothing is
 * left to evaluate or the text is too long.
 */
#include "worksheet/Preparation.h"

#include "worksheet/Characters.h"

namespace worksheet {
namespace {

// A point ends a number only after a digit, so "x." stops the strip. Line breaks, commas, signs
// and "E" all count, so "a: 1,234E+5\r\n" loses everything after "a: ".
bool EndsANumber(char32_t last, char32_t beforeLast) {
    switch (last) {
        case U'\r':
        case U'\n':
        case U',':
        case U'-':
        case U'E':
        case U'+':
            return true;
        case U'.':
            return IsDigit(beforeLast);
        default:
            return IsDigit(last);
    }
}

bool IsBreakOrBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

}  // namespace

std::optional<std::u32string> StripTrailingNumber(std::u32string_view text) {
    while (true) {
        // The check comes before each removal, so text that shrinks to one character, such as
        // "a+12" down to "a", yields nullopt.
        if (text.size() <= 1) return std::nullopt;
        if (!EndsANumber(text.back(), text[text.size() - 2])) return std::u32string(text);
        text.remove_suffix(1);
    }
}

std::u32string NormaliseWorksheet(std::u32string_view text,
                                  const std::function<void(std::u32string_view)>& warn) {
    std::u32string out;
    out.reserve(text.size() + text.size() / 8);
    bool inComment = false;
    std::size_t bars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const char32_t p = i > 0 ? text[i - 1] : U'\0';
        const char32_t n = i + 1 < text.size() ? text[i + 1] : U'\0';
        // From "[" up to but not including "]" the text is copied untouched; the "]" itself then
        // goes through the rules below.
        if (c == U'[') inComment = true;
        if (inComment) {
            if (c != U']') {
                out += c;
                continue;
            }
            inComment = false;
        }

        if (c == U'(' && (IsHighOperator(p) || p == U'-')) warn(kSyntaxWarning);
        // Only bars outside comments are counted, and the first, third and each later odd bar
        // opens a pair.
        const bool opensBars = c == U'|' && bars % 2 == 0;
        if (c == U'|') ++bars;

        // Rules are tried in order and the first match wins: "<x=5>" becomes "<x = 5>" through the
        // third rule and then the fifth.
        if (p == U'<' && c == U' ') {
            // rule 1: no space after "<"
        } else if (c == U'<' && IsDigit(p)) {
            out += U" <";
        } else if (p == U'<' && n == U'=') {
            out += c;
            out += U' ';
        } else if (c == U' ' && p == U'=' && n == U'>') {
            // rule 4: "= >" closes up
        } else if (c == U'=' && IsDigit(n)) {
            out += U"= ";
        } else if (IsHighOperator(p) && c == U' ' && (IsDigit(n) || n == U'<')) {
            // rule 6: an operator binds to what follows it
        } else if (c == U'<' && i + 2 < text.size() && text[i + 1] == U'd' && text[i + 2] == U'p' &&
                   !IsBreakOrBlank(p)) {
            out += U" <";
        } else if (c == U'{' && !IsBreakOrBlank(p)) {
            out += U" {";
        } else if (opensBars && !IsBreakOrBlank(p)) {
            out += U" |";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::u32string> PrepareWorksheet(
    std::u32string_view text, const std::function<void(std::u32string_view)>& warn) {
    while (!text.empty() && (text.front() == U' ' || text.front() == U'\r' ||
                             text.front() == U'\n' || text.front() == U'\t')) {
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const std::optional<std::u32string> stripped = StripTrailingNumber(text);
    if (!stripped) return std::nullopt;
    std::u32string prepared = NormaliseWorksheet(*stripped, warn);
    if (prepared.size() > kMaxWorksheetLength) return std::nullopt;
    return prepared;
}

}  // namespace worksheet
