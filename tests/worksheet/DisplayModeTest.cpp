// Display Mode: the clean copy of a calculated worksheet, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextCodec.h"
#include "worksheet/DisplayMode.h"
#include "worksheet/WorksheetHost.h"

namespace worksheet {
namespace {

const std::u32string kInDisplayMode =
    U"Your Tabulor is in Display Mode.\r\n\r\nTo return it to Working Mode, select the Displayed "
    U"Tabulor and click 'Display' again.\r\n\r\nDo not close Tabulor without returning your "
    U"Tabulor to Working Mode, or knowing your Working Mode document is saved, or you will lose "
    U"it, and will have to create it again from scratch!\r\n\r\nIf you wish, you may copy the "
    U"Displayed Tabulor and paste it into another document, or another part of the same "
    U"document, before returning the original to Working Mode.";

const std::u32string kBackInWorkingMode =
    U"Your Tabulor is safely back in Working Mode.\r\n\r\n\r\nIf Word has auto-inserted numbers "
    U"or bullets at the start of lines, you can press Ctrl + Z a few times to restore your "
    U"Tabulor. To avoid the problem in the future, you can turn off auto-numbering and "
    U"auto-bulleting in Word by going to Tools : AutoCorrect : AutoFormat As You Type, and "
    U"deselect the check boxes for them.";

struct TestHost : WorksheetHost {
    LocalDateTime Now() const override { return {}; }
    void ShowInformation(std::u32string_view text) override { information.emplace_back(text); }
    void ShowWarning(std::u32string_view text) override { warnings.emplace_back(text); }
    void TypeText(std::u32string_view text) override { typed.emplace_back(text); }
    std::string DecimalPlaces() const override { return decimalPlaces; }
    void SetDecimalPlaces(const std::string& setting) override { decimalPlaces = setting; }

    std::vector<std::u32string> information;
    std::vector<std::u32string> warnings;
    std::vector<std::u32string> typed;
    std::string decimalPlaces = "$";
};

std::u32string Spaces(std::size_t n) {
    return std::u32string(n, U' ');
}

const std::u32string kBack3 = U"\b\b\b";

struct Case {
    std::u32string text;
    std::u32string expected;
};

void ExpectDisplays(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayTransform(c.text), c.expected) << platform::ToUtf8(c.text);
    }
}

TEST(DisplayTransform, LeadingColonAndHiddenLines) {
    ExpectDisplays({
        {U": Total 5", U"Total 5"},
        {U"a: b", U"a: b"},
        {U":x", U":x"},
        {U": ", U""},
        {U"", U""},
        // The line after a removed ": " begins the text.
        {U": !hidden\r\nshown", U"shown"},
        {U"Title\r\n!hidden 5*3\r\nBody", U"Title\r\nBody"},
        {U"; note\r\nText", U"Text"},
        {U"Text\r\n;last line", U"Text\r\n"},
        {U"!one\r\n;two\r\nthree", U"three"},
        {U"a!b;c\r\n x!", U"a!b;c\r\n x!"},
    });
}

TEST(DisplayTransform, BracesAndComments) {
    ExpectDisplays({
        {U"Food 200 {700.00}", U"Food 200 700.00"},
        {U"Fun 50 {}", U"Fun 50 "},
        {U"A { hidden 5*3} B", U"A  B"},
        {U"x { a\r\nb} y", U"x  y"},
        {U"a}b{c", U"abc"},
        {U"Rent [paid in May] 500", U"Rent paid in May 500"},
        // Comment text stays as written, operators and commands included.
        {U"[5*3 <x> |7|]", U"5*3 <x> |7|"},
        {U"[!secret 5] shown", U" shown"},
        {U"[!a\r\nb]c", U"c"},
        {U"a] b", U"a b"},
        {U"[a [5*3] c]", U"a 5*3 c"},
        // Braces go inside comments too, but start no span there: the "]"
        // still ends the comment.
        {U"[a {5} b]", U"a 5 b"},
        {U"[a { b} c]", U"a  b c"},
        {U"{ a [b} c]", U" c"},
        // A line that opens inside a comment or command belongs to it.
        {U"[notes\r\n!important] 5*3", U"notes\r\n!important 5  "},
        {U"<a\r\n;b> c", U" c"},
    });
}

TEST(DisplayTransform, Commands) {
    ExpectDisplays({
        {U"<x = 5> 3", U" 3"},
        {U"Total <new> 5", U"Total  5"},
        {U"5 <x>*2", U"5   "},
        {U"a > b", U"a > b"},
        // Inside a command everything goes up to its ">".
        {U"<a [b> c]", U" c"},
        {U"<a { b> c}", U" c"},
        {U"a <b\r\nmore 5*3", U"a "},
    });
}

TEST(DisplayTransform, DateCommandBlanking) {
    ExpectDisplays({
        {U"<dt>01/05/24 5*3", kBack3 + U"01/05/24 5*3"},
        {U"Date: <dt d>March 5, 2024", U"Date: " + Spaces(6) + kBack3 + U"March 5, 2024"},
        {U"<dt yyyy-mm-dd>2024-03-05", Spaces(33) + kBack3 + U"2024-03-05"},
        {U"<DT>1/2", kBack3 + U"1/2"},
        // A later command on the line is blanked from its "<" on.
        {U"<dt>x <dp 2>5-1", kBack3 + U"x " + Spaces(15) + kBack3 + U"5-1"},
        // The blanking ends with the line.
        {U"<dt s>01/05/24\r\n10*3", Spaces(6) + kBack3 + U"01/05/24\r\n10  "},
        {U"<x dt>3*4\r\n<y>3*4", kBack3 + U"3*4\r\n3  "},
        // "d" and "t" must both be inside the command.
        {U"d<t>1/2", U"d1  "},
        {U"<d>t 1/2", U"t 1  "},
    });
}

TEST(DisplayTransform, ResultBracketsAndBars) {
    ExpectDisplays({
        {U"<tr d> <sin 30>(0.50) more", U"  0.50  more"},
        {U"<x>(-15.00)", U" -15.00 "},
        {U"Area (2 + 3)*4", U"Area (2  3)  "},
        {U"x ) y", U"x ) y"},
        // A result bracket closes with its line, as the engine closes it.
        {U"<x>(5.00\r\n7)", U" 5.00\r\n7)"},
        // Values in exponent form keep their exponent.
        {U"<a>(1.5E+20) and {3E+10}", U" 1.5E+20  and 3E+10"},
        {U"Total |5*3-2|", U"Total 5*3-2"},
        {U"|5*#3|", U"5*#3"},
        {U"|750.00|+5", U"750.00  "},
        // Bars close with their line, as the engine closes them.
        {U"|a\r\nb*2", U"a\r\nb  "},
        {U"|a [b|c] d|", U"a b|c d"},
    });
}

TEST(DisplayTransform, OperatorsShowTheFirstNumberOfEachTerm) {
    ExpectDisplays({
        {U"Apples 5*1.20", U"Apples 5" + Spaces(8)},
        {U" - 3", U"  3"},
        {U"x -5", U"x -5"},
        {U"x -$5", U"x -$5"},
        {U"-5 at line start", U"-5 at line start"},
        {U"well-known", U"well-known"},
        {U"10-3", U"10  "},
        {U"3 + 4 - 2 = 5.00", U"3  4  2 = 5.00"},
        {U"5*-3", U"5  "},
        {U"2^-1", U"2  "},
        // A "-" straight after any operator is the sign of a hidden operand.
        {U"5/-3", U"5  "},
        {U"5+-3", U"5  "},
        {U"x -+5", U"x   "},
        {U"a*1/2\\3+4-5^6&7", U"a" + Spaces(14)},
        {U"1,234.50+1,000", U"1,234.50" + Spaces(10)},
        {U"5*3.5.2", U"5" + Spaces(10)},
        {U"5*x", U"5x"},
        {U"Total = 3E+10", U"Total = 3E+10"},
        {U"SEE+5", U"SEE  "},
        {U"5*#3", U"5  "},
        {U"x -#5", U"x -5"},
        {U"Qty #3", U"Qty #3"},
    });
}

TEST(DisplayTransform, LinesOfCommandsAndMarkersOnly) {
    ExpectDisplays({
        {U"Title\r\n<new> <dp 3>\r\nText", U"Title\r\n\nText"},
        // The first line is never dropped.
        {U"<new> <dp 3>\r\nText", U" \r\nText"},
        {U"!x\r\n<new>\r\nText", U"\r\nText"},
        {U"a\r\n<x>\r\n<y>\r\nb", U"a\r\n\n\nb"},
        {U"a\r\n[!note]\r\nb", U"a\r\n\nb"},
        {U"a\r\n[]\r\nb", U"a\r\n\nb"},
        {U"a\r\n[x\r\n]\r\nb", U"a\r\nx\r\n\nb"},
        {U"a\r\n{ x}  \r\nb", U"a\r\n\nb"},
        {U"a\r\n|  |\r\nb", U"a\r\n\nb"},
        {U"a\r\n *5\r\nb", U"a\r\n\nb"},
        {U"a\r\n\t<x> \r\nb", U"a\r\n\nb"},
        {U"a\r\n<x>\r", U"a\r\n"},
        // Lines that show something keep their line end and their spaces.
        {U"a\r\n5*3 <x>\r\nb", U"a\r\n5   \r\nb"},
        {U"a\r\n  text <x>\r\nb", U"a\r\n  text \r\nb"},
        {U"a\r\n<x>(5.00)\r\nb", U"a\r\n 5.00 \r\nb"},
        {U"a\r\n   \r\nb", U"a\r\n   \r\nb"},
        {U"a\r\n<x>", U"a\r\n"},
    });
}

TEST(DisplayTransform, UnclosedAndCutShortInput) {
    ExpectDisplays({
        {U"a { b", U"a "}, {U"a <b", U"a "}, {U"a [b", U"a b"}, {U"a [!b", U"a "}, {U"<x>(", U" "},
        {U"<dt", U""},     {U"5*", U"5"},    {U"5-", U"5"},     {U"x -", U"x -"},  {U"1E+", U"1E"},
        {U"E+5", U"E  "},  {U"{", U""},      {U"<", U""},       {U"[", U""},       {U"|", U""},
        {U"!", U""},       {U"#", U"#"},     {U"\r", U"\r"},    {U"\n", U"\n"},
    });
}

// Every text of up to four characters from the marker alphabet: no brace or
// square bracket survives, and no character turns into more than three.
TEST(DisplayTransform, ShortTextsOfMarkersOnly) {
    const std::u32string alphabet = U"{}[]<>()|!;:-+*#E5 \r\ndt";
    std::u32string text;
    std::size_t checked = 0;
    const auto check = [&](const auto& self, std::size_t length) -> void {
        const std::u32string display = DisplayTransform(text);
        ++checked;
        ASSERT_EQ(display.find_first_of(U"{}[]"), std::u32string::npos) << platform::ToUtf8(text);
        ASSERT_LE(display.size(), 3 * text.size()) << platform::ToUtf8(text);
        if (length == 4) return;
        for (const char32_t c : alphabet) {
            text.push_back(c);
            self(self, length + 1);
            text.pop_back();
        }
    };
    check(check, 0);
    EXPECT_EQ(checked, 1 + 23 + 23 * 23 + 23 * 23 * 23 + 23 * 23 * 23 * 23);
}

class DisplayModeCycle : public ::testing::Test {
  protected:
    // The calls every engine makes around its evaluation; the calculation
    // here appends a total.
    std::u32string Calculate(const std::u32string& text) {
        if (auto working = ReturnToWorkingMode(state, host)) return *working;
        return EnterDisplayModeIfRequested(state, text + U"10.00", host);
    }

    DisplayModeState state;
    TestHost host;
};

TEST_F(DisplayModeCycle, DisplayThenWorkingGivesBackTheCalculatedText) {
    const std::u32string worksheet = U"Rent 500\r\n<new> Food 7*2 {}\r\nTotal = ";
    const std::u32string calculated = worksheet + U"10.00";
    ASSERT_TRUE(state.CalculateButtonsEnabled());

    state.displayRequested = true;
    EXPECT_EQ(Calculate(worksheet), U"Rent 500\r\n Food 7   \r\nTotal = 10.00");
    EXPECT_TRUE(state.InDisplayMode());
    EXPECT_EQ(state.workingModeText, calculated);
    EXPECT_FALSE(state.displayRequested);
    EXPECT_FALSE(state.CalculateButtonsEnabled());
    EXPECT_EQ(host.information, std::vector<std::u32string>{kInDisplayMode});

    // The user edited the displayed text before clicking again.
    state.displayRequested = true;
    EXPECT_EQ(Calculate(U"Rent 999 and more\r\nTotal = 10.00"), calculated);
    EXPECT_FALSE(state.InDisplayMode());
    EXPECT_TRUE(state.workingModeText.empty());
    EXPECT_FALSE(state.displayRequested);
    EXPECT_TRUE(state.CalculateButtonsEnabled());
    EXPECT_EQ(host.information, (std::vector<std::u32string>{kInDisplayMode, kBackInWorkingMode}));

    // Back in Working Mode a calculation is an ordinary one.
    EXPECT_EQ(Calculate(U"1 + "), U"1 + 10.00");
    EXPECT_EQ(host.information.size(), 2u);
    EXPECT_TRUE(host.warnings.empty());
    EXPECT_TRUE(host.typed.empty());
}

TEST_F(DisplayModeCycle, WithoutARequestNothingChanges) {
    EXPECT_EQ(ReturnToWorkingMode(state, host), std::nullopt);
    EXPECT_EQ(EnterDisplayModeIfRequested(state, U"5*3 = 15.00", host), U"5*3 = 15.00");
    EXPECT_FALSE(state.InDisplayMode());
    EXPECT_TRUE(host.information.empty());
}

TEST_F(DisplayModeCycle, AnyCalculationInDisplayModeReturns) {
    state.displayRequested = true;
    Calculate(U"7*8 = ");
    ASSERT_TRUE(state.InDisplayMode());
    // A calculation not asking for Display Mode puts the worksheet back too.
    EXPECT_EQ(Calculate(U"anything"), U"7*8 = 10.00");
    EXPECT_FALSE(state.InDisplayMode());
    EXPECT_EQ(host.information.back(), kBackInWorkingMode);
}

TEST_F(DisplayModeCycle, AnEmptyResultStaysInWorkingMode) {
    state.displayRequested = true;
    EXPECT_EQ(EnterDisplayModeIfRequested(state, U"", host), U"");
    EXPECT_FALSE(state.InDisplayMode());
    EXPECT_TRUE(state.CalculateButtonsEnabled());
    EXPECT_FALSE(state.displayRequested);
    EXPECT_TRUE(host.information.empty());
}

}  // namespace
}  // namespace worksheet
