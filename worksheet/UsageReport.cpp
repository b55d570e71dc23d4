/*
 * Builds the usage report from the usage list the evaluation collected. IsUseAt is the one test of
 * what counts as a use of a letter. UsedLetters applies it at every position, and FreeLetters
 * takes the complement over a to z. UnusedAssignments checks each setting against a bitmask of the
 * uses after it, built backwards. UsageReport joins these with fixed help text; each part reads
 * the same list on its own, so no call order is needed.
 */
#include "worksheet/UsageReport.h"

#include <cstdint>
#include <vector>

namespace worksheet {
namespace {

bool IsLetter(char32_t c) {
    return c >= U'a' && c <= U'z';
}

// Whether the letter at i is a use. The last two characters are never looked
// at: every entry ends in "> ".
bool IsUseAt(std::u32string_view usage, std::size_t i) {
    // The bound check also keeps usage[i + 2] readable for the set test. Only lower-case a to z
    // count, which matches the 26 bits that LetterBit uses.
    if (i + 2 >= usage.size() || !IsLetter(usage[i])) return false;
    // Example: in "<a> " the a has '<' before it and '>' after it, and in "<inc j> " the j has a
    // space before it; in "<ab>" the b follows a letter and is not a use.
    const bool recalled =
        usage[i + 1] == U'>' && i > 0 && (usage[i - 1] == U' ' || usage[i - 1] == U'<');
    const bool set = usage[i + 1] == U' ' && usage[i + 2] == U'=';
    return recalled || set;
}

std::uint32_t LetterBit(char32_t letter) {
    return std::uint32_t{1} << (letter - U'a');
}

}  // namespace

std::u32string UsedLetters(std::u32string_view usage) {
    std::u32string used;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        if (IsUseAt(usage, i)) used.push_back(usage[i]);
    }
    return used;
}

std::u32string FreeLetters(std::u32string_view usage) {
    const std::u32string used = UsedLetters(usage);
    std::u32string free;
    for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
        if (used.find(letter) != std::u32string::npos) continue;
        free.push_back(letter);
        free.push_back(U' ');
    }
    return free;
}

std::u32string UnusedAssignments(std::u32string_view usage) {
    // usedFrom[i]: the letters used at position i or later. A setting looks at
    // the uses after its "=", which is no letter, so the uses from the "=" on
    // are the uses of the rest of the list.
    std::vector<std::uint32_t> usedFrom(usage.size() + 1, 0);
    // Built backwards so that each entry is a single OR. A later setting counts as a use, so in
    // "<a = 1> <a = 2> " only the second a is reported.
    for (std::size_t i = usage.size(); i-- > 0;) {
        usedFrom[i] = usedFrom[i + 1] | (IsUseAt(usage, i) ? LetterBit(usage[i]) : 0);
    }
    std::u32string entries;
    for (std::size_t i = 0; i + 2 < usage.size(); ++i) {
        const char32_t c = usage[i];
        // Checking for the '=' two places on matches both "<x = ...>" and "<x =>".
        if (!IsLetter(c) || usage[i + 2] != U'=') continue;
        if ((usedFrom[i + 2] & LetterBit(c)) != 0) continue;
        entries += U'<';
        entries += c;
        entries += U" => ";
    }
    // When nothing is unused there is no heading, and the report goes straight on to the free
    // locations.
    if (entries.empty()) return entries;
    return U"Locations set but then not used: \r\n" + entries + U"\r\n";
}

std::u32string UsageReport(std::u32string_view usage) {
    std::u32string report = U"Tabulor memory/command usage:\r\n";
    // An empty list shows "None", and FreeLetters then lists all 26 letters.
    report += usage.empty() ? std::u32string_view(U"None") : usage;
    report += U"\r\n\r\n";
    report += UnusedAssignments(usage);
    report += U"Memory locations still available:\r\n";
    report += FreeLetters(usage);
    report += U"\r\n";
    report += U"You can use these to store numbers in.\r\n\r\n";
    report += U"<x => allocates the current total to 'x'and resets the total to zero.\r\n";
    report += U"<x = 5> allocates 5 to 'x'. Using <x>, later, retrieves this value.\r\n";
    report += U"<> can be inserted ready to type into by pressing F11.\r\n";
    report += U"[ ] comments out numbers so they won't be included in the calculation.\r\n";
    report +=
        U"<new> sets the Tabulor totals, including <count>, back to zero, but doesn't affect the "
        U"values in the letter memory locations.\r\n\r\n";
    report +=
        U"Calculations are done from left to right. Each term, consisting of calculations with "
        U"no spaces, is calculated first, then the different terms, separated by ' + ' or ' - ' "
        U"with spaces either side of them are added together. A space before any of the other "
        U"operators, such as ' *5' (times 5) or ' ^2' (squared), applies this operation to the "
        U"current total of all previous operations.\r\n\r\n";
    report +=
        U"To count only numbers preceded by a '$' sign, use the <don> command before all the "
        U"numbers. To turn this off so all numbers after it are counted, use the <doff> command. "
        U"This feature can be very useful if you wish to count $ amounts in a document that has "
        U"many other numbers in it as well, such as bank statements you have copied into your "
        U"word processor.\r\n\r\n";
    report +=
        U"See Help for more info on Tabulors, and the Edit Menu for a list of functions and "
        U"commands you can use and a list of sample Tabulors you can paste into your word "
        U"processor or editor by clicking on them.";
    return report;
}

}  // namespace worksheet
