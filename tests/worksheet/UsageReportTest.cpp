// The usage report: letters used, set but unused, still free, and the whole text.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextCodec.h"
#include "worksheet/UsageReport.h"

namespace worksheet {
namespace {

using platform::ToUtf8;

struct Case {
    std::u32string_view usage;
    std::u32string_view expected;
};

// A letter counts when it is followed by " =", or when it stands between "<" or a space and ">".
// Letters are listed in the order they appear, repeats included. The cases bear this out: "<a = 5>
// <b = 2> <a> " gives a, b, a, "<pi>" gives nothing because "i" follows "p", and "a =" counts its
// first character while "a> " does not.
TEST(UsageReport, UsedLetters) {
    const Case cases[] = {
        {U"", U""},
        {U"<a = 5> <b = 2> <a> ", U"aba"},  // sets, then a recall
        {U"<x => <x> ", U"xx"},
        {U"<x = y> ", U"xy"},                    // the letter set and the letter read
        {U"<inc j> <sin a> <tr d> ", U"jad"},    // one-letter arguments
        {U"<x !> <x +> <x #> <x @> ", U""},      // store forms are no uses
        {U"<pi> <new> <count> <sin 30> ", U""},  // a letter before ">" needs "<" or a space
        {U"<dp 3> <dp f> ", U"f"},
        {U"<a>", U""},  // the last two characters are never looked at
        {U"<a> ", U"a"},
        {U"a> ", U""},  // nothing before the first character
        {U"a =", U"a"},
        {U"<é = 1> <ß> ", U""},  // only a to z
    };
    for (const auto& c : cases) {
        // The usage is streamed into the failure message, so a mismatch names the worksheet that
        // caused it.
        EXPECT_EQ(UsedLetters(c.usage), c.expected) << ToUtf8(c.usage);
    }
}

// Each letter from a to z that is not used appears once, in alphabetical order and followed by a
// space. The expected strings are built that way, so the list always ends with a space. "<m =>"
// uses m because "m" is followed by " =", while the store forms "<x +>" and "<y #>" leave x and y
// free.
TEST(UsageReport, FreeLetters) {
    const Case cases[] = {
        {U"", U"a b c d e f g h i j k l m n o p q r s t u v w x y z "},
        {U"<a = 5> <b = 2> <a> ", U"c d e f g h i j k l m n o p q r s t u v w x y z "},
        {U"<z> <m => <a> <a> ", U"b c d e f g h i j k l n o p q r s t u v w x y "},
        {U"<x +> <y #> ", U"a b c d e f g h i j k l m n o p q r s t u v w x y z "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreeLetters(c.usage), c.expected) << ToUtf8(c.usage);
    }
}

// The result is the heading followed by one "<x => " entry per letter that is set but not read
// afterwards, ending with "\r\n". It is an empty string when there is no such letter. In "<a = 1>
// <a = 2> " the second setting counts as a use of the first, so a is listed only once.
TEST(UsageReport, UnusedAssignments) {
    const std::u32string heading = U"Locations set but then not used: \r\n";
    const std::u32string b = heading + U"<b => \r\n";
    const std::u32string x = heading + U"<x => \r\n";
    // The expected text here is built by concatenation at run time, so this case type owns a
    // std::u32string. A string_view would point into temporaries that are destroyed at the end of
    // each initialiser.
    struct OwningCase {
        std::u32string_view usage;
        std::u32string expected;
    };
    const OwningCase cases[] = {
        {U"", U""},
        {U"<a = 5> <b = 2> <a> ", b},
        {U"<x => <x> ", U""},
        {U"<x => ", x},
        {U"<x = 5> <x !> <x +> <x #> <x @> ", x},  // stores do not read x
        {U"<x = y> ", x},                          // y is read, x is not
        {U"<x = 5> <inc x> ", U""},
        {U"<x> <x = 5> ", x},                            // only uses after the setting count
        {U"<a = 1> <a = 2> ", heading + U"<a => \r\n"},  // a later set counts as a use
        {U"<a = 1> <sin 30> <b => ", heading + U"<a => <b => \r\n"},
        {U"<pi> <new> <count> ", U""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnusedAssignments(c.usage), c.expected) << ToUtf8(c.usage);
    }
}

// The report for the worksheet '<a = 5> <b = 2> <a>*3 = ', in full.
constexpr std::u32string_view kReportAB =
    U"Tabulor memory/command usage:\r\n"
    U"<a = 5> <b = 2> <a> \r\n"
    U"\r\n"
    U"Locations set but then not used: \r\n"
    U"<b => \r\n"
    U"Memory locations still available:\r\n"
    U"c d e f g h i j k l m n o p q r s t u v w x y z \r\n"
    U"You can use these to store numbers in.\r\n"
    U"\r\n"
    U"<x => allocates the current total to 'x'and resets the total to zero.\r\n"
    U"<x = 5> allocates 5 to 'x'. Using <x>, later, retrieves this value.\r\n"
    U"<> can be inserted ready to type into by pressing F11.\r\n"
    U"[ ] comments out numbers so they won't be included in the calculation.\r\n"
    U"<new> sets the Tabulor totals, including <count>, back to zero, but doesn't affect the "
    U"values in the letter memory locations.\r\n"
    U"\r\n"
    U"Calculations are done from left to right. Each term, consisting of calculations with no "
    U"spaces, is calculated first, then the different terms, separated by ' + ' or ' - ' with "
    U"spaces either side of them are added together. A space before any of the other operators, "
    U"such as ' *5' (times 5) or ' ^2' (squared), applies this operation to the current total of "
    U"all previous operations.\r\n"
    U"\r\n"
    U"To count only numbers preceded by a '$' sign, use the <don> command before all the numbers. "
    U"To turn this off so all numbers after it are counted, use the <doff> command. This feature "
    U"can be very useful if you wish to count $ amounts in a document that has many other numbers "
    U"in it as well, such as bank statements you have copied into your word processor.\r\n"
    U"\r\n"
    U"See Help for more info on Tabulors, and the Edit Menu for a list of functions and commands "
    U"you can use and a list of sample Tabulors you can paste into your word processor or editor "
    U"by clicking on them.";

// The whole report is compared as UTF-8. It runs: the heading, the usage line, a blank line, the
// unused-settings section, the free letters, and then the fixed rules text.
TEST(UsageReport, WholeReport) {
    EXPECT_EQ(ToUtf8(UsageReport(U"<a = 5> <b = 2> <a> ")), ToUtf8(kReportAB));
}

TEST(UsageReport, ReportWithoutCommands) {
    // The rules text is sliced out of kReportAB from "You can use these" to its end, so both
    // report tests share one copy of it.
    const std::u32string_view rules = kReportAB.substr(kReportAB.find(U"You can use these"));
    // With an empty usage, "None" replaces the usage line and the unused-settings section is left
    // out entirely, heading included.
    const std::u32string expected =
        U"Tabulor memory/command usage:\r\n"
        U"None\r\n"
        U"\r\n"
        U"Memory locations still available:\r\n"
        U"a b c d e f g h i j k l m n o p q r s t u v w x y z \r\n" +
        std::u32string(rules);
    EXPECT_EQ(ToUtf8(UsageReport(U"")), ToUtf8(expected));
}

TEST(UsageReport, ReportKeepsTheListAsItIs) {
    // Every letter used: nothing is free, and the list is shown unchanged.
    std::u32string usage;
    // Each of the 26 letters is recalled as "<x> ", so every letter is used and none is free.
    for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
        usage += U'<';
        usage += letter;
        usage += U"> ";
    }
    // "<sin 30> " uses no letter and sets none, so the usage still has nothing unused.
    usage += U"<sin 30> ";
    // The free-letters line is empty, leaving just "\r\n" before the rules text. The usage itself
    // is expected verbatim.
    const std::u32string head = U"Tabulor memory/command usage:\r\n" + usage +
                                U"\r\n\r\nMemory locations still available:\r\n\r\nYou can use";
    const std::u32string report = UsageReport(usage);
    // Only the prefix up to "You can use" is checked; the rules text is already covered by
    // WholeReport.
    EXPECT_EQ(ToUtf8(report.substr(0, head.size())), ToUtf8(head));
}

}  // namespace
}  // namespace worksheet
