// The standard-precision engine: worksheets in, refilled worksheets out.
#include <gtest/gtest.h>

#include <string>

#include "RecordingHost.h"
#include "worksheet/Preparation.h"
#include "worksheet/Worksheet.h"

namespace worksheet {
namespace {

// One table row: the worksheet text given to the engine, the text it must hand back, and a note
// printed with the input when the two differ.
struct Case {
    const char* text;
    const char* expected;
    const char* note;
};

// Keeps one host and one display-mode state for the life of a test, so a test can make several
// calculations and inspect what each left on the host or in the display state.
class Engine : public testing::Test {
  protected:
    // Wraps CalculateClipboard between In and Out so cases can be written as plain narrow strings;
    // warnings, information and settings land on host_, and display_ may change along the way.
    std::string Calculate(std::string_view text) {
        return Out(CalculateClipboard(In(text), host_, display_));
    }
    // Runs each case in [begin, end) as its own calculation; display_ is not reset, so it carries
    // over from case to case.
    void ExpectAll(const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            // A fresh host per case, so a setting stored or a warning recorded in one case cannot
            // change the result of the next.
            host_ = RecordingHost();
            EXPECT_EQ(Calculate(c->text), c->expected) << c->note << "\n" << c->text;
        }
    }

    RecordingHost host_;
    DisplayModeState display_;
};

TEST_F(Engine, TermsAreEvaluatedLeftToRight) {
    // The number after the last '=' or at the very end is taken as the old total and replaced, so
    // in "5 + 3" the 3 goes and 5 is left. A space before an operator applies it to the running
    // total: "2 + 3 *4" gives (2 + 3) * 4 = 20, not 14. "10 -4" adds the term -4 to 10, giving 6.
    const Case cases[] = {
        {"This is my calculation: 7*8 = ", "This is my calculation: 7*8 = 56.00", "a term"},
        {"This is my calculation: 7*8 = 56.00", "This is my calculation: 7*8 = 56.00",
         "the old total is replaced"},
        {"10-3 = ", "10-3 = 7.00", "no spaces: one term"},
        {"2 + 3 *4 = ", "2 + 3 *4 = 20.00", "a space before * applies it to the total"},
        {"5*-3 = ", "5*-3 = -15.00", "a minus after an operator negates"},
        {"2^-1 = ", "2^-1 = 0.50", "negative power"},
        {"10 - 4 = ", "10 - 4 = 6.00", "minus between spaces subtracts"},
        {"10 -4 = ", "10 -4 = 6.00", "a minus before a number adds a negative"},
        {"5 + 3", "5 + 5.00", "the trailing number is taken for an old total"},
        {"SEE ABOVE", "SEE ABOV0.00", "a trailing E goes too"},
        {"1,234.5 + 1 = ", "1,234.5 + 1 = 1,235.50", "thousands separators"},
        {"Room 101 = ", "Room 101 = 101.00", "numbers in prose count"},
        {"[5] 3 = ", "[5] 3 = 3.00", "comments do not count"},
        {"10 * 5 = ", "10 *5 = 50.00", "' * 5' multiplies the running total"},
        {"1 + 5 = ", "1 + 5 = 6.00", "' + 5' starts a new term"},
        {"8 (1 + 6) = ", "8 (1 + 6) = 15.00", "a bracket adds back its saved total"},
        {"8 (1 + 6)", "8 (1 + 6)15.00", "also at the very end of the text"},
        {"(2 + 3)*4 = ", "(2 + 3)*4 = 20.00", "an operator after a bracket"},
        {"-$5 = ", "-$5 = -5.00", "a dollar after a minus"},
        {"7 .", "7 .7.00", "a point alone is no number"},
        {"1.2.3 = ", "1.2.3 = 0.00", "nor is a number with two points"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, MarkersShowTheirTotals) {
    // Braces show the total since the previous brace, bars the running total. In the first case
    // Rent and Food give {700.00}, Fun adds 50 and Total shows 750; in the second, the next brace
    // restarts and shows only 50.
    const Case cases[] = {
        {"Rent 500\nFood 200 {}\nFun 50\nTotal: ",
         "Rent 500\nFood 200 {700.00}\nFun 50\nTotal: 750.00", "a subtotal, then the grand total"},
        {"Rent 500\nFood 200 {}\nFun 50 {}\nTotal: ",
         "Rent 500\nFood 200 {700.00}\nFun 50 {50.00}\nTotal: 750.00", "the subtotal restarts"},
        {"1 2 |x| 3 |", "1 2 |x3.00| 3 |6.00",
         "bars show the running total; an open bar at the end"},
        {"5 {999} 1 = ", "5 {5.00} 1 = 6.00", "an old subtotal is replaced"},
        {"Total{}", "Total {0.00}0.00", "a space goes before a brace"},
        {"5 {\n2 = ", "5 {5.00}\n2 = 7.00", "a brace closes at the end of its line"},
        {"<pi>(3.14) = ", "<pi>(3.14) = 3.14", "a result bracket"},
        {"4 |\n1 = ", "4 |4.00|\n1 = 5.00", "a bar closes at the end of its line"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, NormalisingReachesTheDocument) {
    // The output carries the normalised text, not the input, so expected strings differ before the
    // result too: "<x=5>" comes back as "<x = 5>" and "3 * 4" as "3 *4".
    const Case cases[] = {
        {"<x=5> <x> = ", "<x = 5> <x> = 5.00", "spaces around ="},
        {"7 <x = > <x> = ", "7 <x => <x> = 7.00", "a store form closes up"},
        {"5<x> = ", "5 <x> = 5.00", "a command after a digit"},
        {"3 * 4 = ", "3 *4 = 12.00", "an operator binds to its number"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, SyntaxWarningForAnOperatorBeforeABracket) {
    // Only the warning is checked: exactly one, and it must be kSyntaxWarning.
    Calculate("2*(3 + 4) = ");
    ASSERT_EQ(host_.warnings.size(), 1u);
    EXPECT_EQ(host_.warnings[0], kSyntaxWarning);
}

TEST_F(Engine, CommandsAndFunctions) {
    // A command with () shows its value in the brackets, and that value joins the total. The
    // statistics case sums 2+4+4+4+5+5+7+9 = 40, then adds mean 5, stdev 2 and median 5 for 52;
    // "<new> 3 4 5" counts 3 and totals 3+4+5+3 = 15. Text after <hex> is dropped from the output.
    const Case cases[] = {
        {"<arraystart> 2 4 4 4 5 5 7 9 <arrayend> <mean>() <stdev>() <median>() = ",
         "<arraystart> 2 4 4 4 5 5 7 9 <arrayend> <mean>(5.00) <stdev>(2.00) <median>(5.00) = "
         "52.00",
         "statistics"},
        {"<new> 3 4 5 <count>() = ", "<new> 3 4 5 <count>(3.00) = 15.00", "count after new"},
        {"3 4 5 <count>() = ", "3 4 5 <count>(2.00) = 14.00", "count without new"},
        {"<fac 171>() <fac 0>() <fac 5>() = ",
         "<fac 171>(1.00) <fac 0>(1.00) <fac 5>(120.00) = 122.00", "factorials"},
        {"<dp 3> <sin 30>() = ", " <dp 3> <sin 30>(-0.988) = -0.988",
         "radians by default; a space goes before \"<dp\""},
        {"<tr d> <sin 30>() = ", "<tr d> <sin 30>(0.50) = 0.50", "degrees"},
        {"<hex 255> and more 5", "<hex 255>FF", "hex ends the evaluation"},
        {"<hex -1>", "<hex -1>FFFFFFFF", "hex of a negative number"},
        {"200 <if gr100:5>() = ", "200 <if gr100:5>(5.00) = 205.00", "if holds"},
        {"50 <if gr100:5>() = ", "50 <if gr100:5>(0.00) = 50.00", "if fails"},
        {"0 <if le0:1:a> <a>() = ", "0 <if le0:1:a> <a>(1.00) = 1.00", "if adds to a location"},
        {"<trig 60:60>() = ", "<trig 60:60>(1.00) = 1.00", "an equilateral triangle"},
        {"<dp f> <gtl>() <pstly>() = ", " <dp f> <gtl>(3.785411784) <pstly>(3.258) = 7.043411784",
         "conversion factors"},
        {"<ln 1>() <timedil 0>() <hullspeed 100>() = ",
         "<ln 1>(0.00) <timedil 0>(1.00) <hullspeed 100>(13.40) = 14.40", "other functions"},
        {"<dp 4> <arctan 1>() = ", " <dp 4> <arctan 1>(0.7854) = 0.7854", "arctan"},
        {"<unknown>() <>() = ", "<unknown>(0.00) <>(0.00) = 0.00", "unknown commands are 0"},
        {"<inc j> <inc j> <j>() = ", "<inc j> <inc j> <j>(2.00) = 2.00", "inc"},
        {"<repeat 3> 2 <until> = ", "<repeat 3> 2 <until> = 6.00", "repeat"},
        {"<don> 5 $7 $3 = ", "<don> 5 $7 $3 = 10.00", "dollar mode"},
        {"<don> $7 <doff> 5 = ", "<don> $7 <doff> 5 = 12.00", "dollar mode off"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, MemoryLocations) {
    // A store form "<name =>" moves the running total into the location and restarts it: "10 <s =>
    // 5 <s>" stores 10, then gives 5 + 10 = 15. "2*3 <m +> <m +>" adds the last term 6 twice, so m
    // is 12 and the total 6 + 12 = 18.
    const Case cases[] = {
        {"10 <s => 5 <s> = ", "10 <s => 5 <s> = 15.00", "store and reset"},
        {"<s = 4> 10 -<s> = ", "<s = 4> 10 -<s> = 6.00", "a minus before a recall negates it"},
        {"<x>() = ", "<x>(0.00) = 0.00", "locations start at zero"},
        {"<a = 5> <b a> <b>() = ", "<a = 5> <b a> <b>(5.00) = 5.00", "one location from another"},
        {"3 {} 4 <m !> <m>() = ", "3 {3.00} 4 <m !> <m>(3.00) = 10.00", "the last subtotal"},
        {"2*3 <m #> <m>() = ", "2*3 <m #> <m>(3.00) = 9.00", "the last number"},
        {"2*3 <m @> <m>() = ", "2*3 <m @> <m>(2.00) = 8.00", "all but the last"},
        {"2*3 <m +> <m +> <m>() = ", "2*3 <m +> <m +> <m>(12.00) = 18.00", "the last term, twice"},
        {"9 <total => 1 = ", "9 <total => 1 = 1.00", "a store form resets for any name"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, UsageReport) {
    // Information lists the commands used in order, each location set but never read in its store
    // form, and the letters left free; here a is read and b is not, so the free letters start at
    // c.
    Calculate("<a = 5> <b = 2> <a>*3 = ");
    EXPECT_NE(host_.information.find(U"Tabulor memory/command usage:\r\n<a = 5> <b = 2> <a> \r\n"),
              std::u32string::npos);
    EXPECT_NE(host_.information.find(U"Locations set but then not used: \r\n<b => \r\n"),
              std::u32string::npos);
    EXPECT_NE(host_.information.find(U"Memory locations still available:\r\nc d e "),
              std::u32string::npos);

    // A calculation with no commands reports None and all 26 letters free.
    Calculate("1 + 2 = ");
    EXPECT_NE(host_.information.find(U"usage:\r\nNone\r\n"), std::u32string::npos);
    EXPECT_NE(host_.information.find(U"a b c d e f g h i j k l m n o p q r s t u v w x y z \r\n"),
              std::u32string::npos);
}

TEST_F(Engine, Failures) {
    // An empty result marks a failed calculation. An error before any value is combined gives
    // empty output, while one after a value gives the overflow message, as "1/0" against "<ln 0>
    // 1/2" shows.
    const Case cases[] = {
        {"", "", "empty"},
        {"   \n\t ", "", "whitespace only"},
        {"5", "", "one character after the old total goes"},
        {"a5", "", "becomes one character"},
        {"1/0 = ",
         "Overflow error - at least one input too large. Press 'Ctrl + Z' to recover your Tabulor.",
         "an error after a value was combined"},
        {"<ln 0> 1/2 = ", "", "an error before any combination"},
        {"5 <sin x = 6", "5 <sin x = 5.00", "an unclosed command swallows the rest"},
        {"<array 5> 1 = ", "", "an array element that does not exist"},
        {"1 <array 5>", std::string(kOverflowMessage.begin(), kOverflowMessage.end()).c_str(),
         "the same after a value"},
        {"<trig a5> = ", "", "trig without a colon"},
        {"<trig 5>() = ", "<trig 5>(0.00) = 0.00", "a number is no trig argument"},
        {"<dp x> 1 = ", "", "a bad decimal-places setting"},
        {"<hex 99999999999>", "", "hex beyond 32 bits"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST_F(Engine, LongAndRunawayWorksheets) {
    std::string longText(40000, 'x');
    EXPECT_EQ(Calculate(longText + " = "), "");  // beyond the length limit
    // A loop of two billion passes ends with the overflow message instead of running on.
    EXPECT_EQ(Calculate("<repeat 2000000000> 1 <until> = "),
              std::string(kOverflowMessage.begin(), kOverflowMessage.end()));
}

TEST_F(Engine, MendedFaults) {
    const Case cases[] = {
        // A result bracket inside a repeat loop closes on every pass.
        {"<repeat 2>\n<a>()\n<until> = ", "<repeat 2>\n<a>(0.00)\n<until> = 0.00",
         "repeat bracket"},
        // A bracket at the very end is added back.
        {"8 (1 + 6)", "8 (1 + 6)15.00", "final bracket"},
        // Comments inside a repeat loop are written once.
        {"<repeat 3> [note] 1 <until> = ", "<repeat 3> [note] 1 <until> = 3.00", "repeat comment"},
        // A line end that closes a marker opened inside a comment is written
        // as itself, once.
        {"[a | b\nc] 1 = ", "[a | b\nc] 1 = 1.00", "bar in a comment"},
        {"[a { b\nc] 1 = ", "[a { b\nc] 1 = 1.00", "brace in a comment"},
    };
    ExpectAll(std::begin(cases), std::end(cases));

    // "dt" on the last line takes the rest of the text as its old date.
    host_ = RecordingHost();
    // The output is fed back on the next line: the date written the first time now counts as the
    // old date, so the text comes back unchanged.
    EXPECT_EQ(Calculate("5 <dt d>old date"), "5 <dt d>December 13, 20265.00");
    EXPECT_EQ(Calculate("5 <dt d>December 13, 20265.00"), "5 <dt d>December 13, 20265.00");

    // An invalid permanent setting fails this calculation and is not kept.
    host_ = RecordingHost();
    EXPECT_EQ(Calculate("<dpp x> 1 = "), "");
    // The host's stored value stays as it was before the failed call.
    EXPECT_EQ(host_.decimalPlaces, "$");
    EXPECT_EQ(Calculate("1 + 1 = "), "1 + 1 = 2.00");
    // A valid permanent setting is written to the host and stays in effect; like <dp, it gives the
    // output a leading space.
    EXPECT_EQ(Calculate("<dpp 1> 1/3 = "), " <dpp 1> 1/3 = 0.3");
    EXPECT_EQ(host_.decimalPlaces, "1");
}

TEST_F(Engine, DateCommand) {
    // Each form replaces the rest of its line with the formatted date; the lines after it are
    // calculated as usual.
    EXPECT_EQ(Calculate("<dt d>June 1, 2020\n5 = "), "<dt d>December 13, 2026\n5 = 5.00");
    EXPECT_EQ(Calculate("<dt s>\n5 = "), "<dt s>12/13/26\n5 = 5.00");
    EXPECT_EQ(Calculate("<dt mmmm_yyyy>\n5 = "), "<dt mmmm_yyyy>December 2026\n5 = 5.00");
}

TEST_F(Engine, VoyageEndsTheEvaluation) {
    // Output stops right after the command and the rest is dropped, while the voyage text goes to
    // the host as typed input.
    EXPECT_EQ(Calculate("Trip <gdr mars> 5 more"), "Trip <gdr mars>");
    EXPECT_NE(host_.typed.find(U"1G DRIVE SPACE VOYAGE:"), std::u32string::npos);
    host_ = RecordingHost();
    // An unknown destination after a value fails with the overflow message and types nothing.
    EXPECT_EQ(Calculate("1/2 <gdr nowhere> = "),
              std::string(kOverflowMessage.begin(), kOverflowMessage.end()));
    EXPECT_TRUE(host_.typed.empty());
}

TEST_F(Engine, DisplayModeAndBack) {
    // Asks for display mode: the calculation returns a cleaned text without operators, switches to
    // display mode and disables the calculate buttons, while the working text is kept for the next
    // call.
    display_.displayRequested = true;
    const std::string shown = Calculate("Apples 5*1.20 {}\nTotal: ");
    EXPECT_EQ(shown.find('*'), std::string::npos);
    EXPECT_NE(shown.find("Total: 6.00"), std::string::npos);
    EXPECT_TRUE(display_.InDisplayMode());
    EXPECT_FALSE(display_.CalculateButtonsEnabled());
    EXPECT_EQ(host_.information.rfind(U"Your Tabulor is in Display Mode.", 0), 0u);
    // Whatever the document holds now, the next calculation restores it.
    EXPECT_EQ(Calculate("edited by the user"), "Apples 5*1.20 {6.00}\nTotal: 6.00");
    EXPECT_FALSE(display_.InDisplayMode());
    EXPECT_EQ(host_.information.rfind(U"Your Tabulor is safely back in Working Mode.", 0), 0u);
    // In every precision.
    display_.displayRequested = true;
    // With <hp>, bracketed comment text is also left out of the displayed version; the next call
    // brings the full worksheet back with its result.
    EXPECT_EQ(Calculate("<hp> 2 [two] = ").find('['), std::string::npos);
    EXPECT_EQ(Calculate("x"), "<hp> 2 [two] = 2.00");
}

TEST(Preparation, StripTrailingNumber) {
    // The final number with its separators, and the line break after it, are removed; text with no
    // final number comes back as it was.
    EXPECT_EQ(StripTrailingNumber(U"Total = 1,234.50\r\n"), U"Total = ");
    EXPECT_EQ(StripTrailingNumber(U"ab"), U"ab");
    EXPECT_EQ(StripTrailingNumber(U"a."), U"a.");  // a point needs a digit before it
    // nullopt when what is left would be one character or none, as with "x5" and "1".
    EXPECT_EQ(StripTrailingNumber(U"x5"), std::nullopt);
    EXPECT_EQ(StripTrailingNumber(U"1"), std::nullopt);
}

}  // namespace
}  // namespace worksheet
