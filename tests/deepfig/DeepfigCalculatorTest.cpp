// Deepfig's calculator driven like a user: typing into boxes, pressing
// buttons, reading the boxes.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "deepfig/DeepfigCalculator.h"

namespace deepfig {
namespace {

// Stands in for the system clipboard. GetText hands back whatever the test put in text, so a
// nullopt plays a clipboard that cannot be read and an empty string plays one holding no text.
class FakeClipboard : public Clipboard {
  public:
    std::optional<std::string> GetText() override { return text; }
    void SetText(const std::string& value) override { text = value; }

    // Nothing when the clipboard cannot be read.
    std::optional<std::string> text = "";
};

// Stands in for opening the about page. Each Open call adds one to opened and returns message,
// which VisitOpensTheAboutPage shows landing in the result box only when it is not empty.
class FakeAboutPage : public AboutPage {
  public:
    std::string Open() override {
        ++opened;
        return message;
    }

    std::string message;
    int opened = 0;
};

// What the user typed into the boxes before pressing.
struct Typed {
    // Every box defaults to empty and the count box to "50", the figure count the calculator
    // starts with, so a case names only the boxes it needs, in the order number 1, number 2,
    // result, memory, count.
    Typed(std::string n1 = "", std::string n2 = "", std::string r = "", std::string m = "",
          std::string count = "50")
        : num1(std::move(n1)),
          num2(std::move(n2)),
          result(std::move(r)),
          mem(std::move(m)),
          sigFigs(std::move(count)) {}

    std::string num1;
    std::string num2;
    std::string result;
    std::string mem;
    std::string sigFigs;
};

class DeepfigCalculatorTest : public ::testing::Test {
  protected:
    // Writes all five boxes before choosing the mode, so each case starts from exactly what it
    // typed and not from boxes left behind by an earlier case.
    void Type(const Typed& typed, Mode mode = Mode::kVeryHighPrecision) {
        calc.EditNum1(typed.num1);
        calc.EditNum2(typed.num2);
        calc.EditResult(typed.result);
        calc.EditMem(typed.mem);
        calc.EditSigFigs(typed.sigFigs);
        calc.SelectMode(mode);
    }
    const CalculatorState& State() const { return calc.State(); }

    FakeClipboard clipboard;
    FakeAboutPage aboutPage;
    // Declared after the two fakes so that both exist before the calculator that is handed them is
    // built, since members are constructed in declaration order.
    DeepfigCalculator calc{clipboard, aboutPage};
};

// The 50-figure terms 1/3! and 1/4! as the division cuts them, and their
// sum with 1 + 1 + 1/2.
const std::string kSixth = "." + std::string(1, '1') + std::string(49, '6');
// Dividing kSixth by 4 gives this number exactly: .1 followed by 49 sixes over 4 ends in 65. That
// is why the last figure is 5, where a fresh 1/24 cut to 50 figures would end in 6.
const std::string kTwentyFourth = ".041" + std::string(47, '6') + "5";
// Adds 2.5, kSixth and kTwentyFourth exactly. The sum .1666…60 + .041666…65 gives .208, then 46
// threes, then 25, and adding 2.5 puts 2.708 in front.
const std::string kFourTermsOfE = "2.708" + std::string(46, '3') + "25";

TEST_F(DeepfigCalculatorTest, StartsInVeryHighPrecisionWithFiftyFiguresAndEmptyBoxes) {
    // The figures that fit, wsf, come out at 52 at this size. The count box starts at 50, and no e
    // series term has been counted yet.
    calc.Resize(kDesignInnerWidth, 15);  // the window opens at its design size, 96 DPI
    const CalculatorState& s = State();
    EXPECT_EQ(s.mode, Mode::kVeryHighPrecision);
    EXPECT_EQ(s.sigFigs, "50");
    EXPECT_EQ(s.wsf, "52");
    for (const std::string& box : {s.num1, s.num2, s.result, s.mem, s.exponent}) {
        EXPECT_EQ(box, "");
    }
    EXPECT_EQ(s.macroTermCount, 0);
}

// One row of the table holds the mode and the boxes to type, the button pressed, and the exact
// text the result box must hold afterwards, either a number or a message. The what field labels
// any failure.
struct PressCase {
    const char* what;
    Mode mode;
    Typed typed;
    Button button;
    std::string result;  // what the result box shows afterwards
};

constexpr Mode kVHP = Mode::kVeryHighPrecision;
constexpr Mode kHP = Mode::kHighPrecision;

// Every operation of both modes, with the messages of its failures.
TEST_F(DeepfigCalculatorTest, OperationsShowTheirResultOrMessage) {
    // The square root of 2 to 50 significant figures. VHP reaches it both through Sq Rt and
    // through a power of .5, so the two paths must agree to the last figure.
    const std::string rootTwo50 = "1.4142135623730950488016887242096980785696718753769";
    // The rows pin down several formatting rules together. VHP subtraction and HP arithmetic drop
    // the zero before the point, while VHP addition keeps it. HP answers stop at 28 or 29 figures,
    // and past that range they fall back to double precision in E notation with at most 15
    // figures. Each failure is written into the result box as a message.
    const PressCase cases[] = {
        {"VHP add keeps the zero before the point", kVHP, {"0.5", "0.25"}, Button::kAdd, "0.75"},
        {"VHP subtract drops it", kVHP, {"1", "0.25"}, Button::kSubtract, ".75"},
        {"VHP add carries over the point", kVHP, {"99.95", "0.05"}, Button::kAdd, "100"},
        {"VHP multiply", kVHP, {"12", "12"}, Button::kMultiply, "144"},
        {"multiply by empty copies number 1", kVHP, {"7.5", ""}, Button::kMultiply, "7.5"},
        {"multiply by empty in HP too", kHP, {"abc", ""}, Button::kMultiply, "abc"},
        {"multiply by text",
         kVHP,
         {"2", "x2"},
         Button::kMultiply,
         "Error - numeric input required"},
        {"multiply by 100 characters of text skips the check",
         kVHP,
         {"2", std::string(100, 'x')},
         Button::kMultiply,
         "0"},
        {"VHP divide to the count", kVHP, {"1", "3"}, Button::kDivide, "." + std::string(50, '3')},
        {"divide by 0.00", kVHP, {"1", "0.00"}, Button::kDivide, "Divide by zero error"},
        {"divide by -0e5", kHP, {"1", "-0e5"}, Button::kDivide, "Divide by zero error"},
        {"divide by text", kVHP, {"1", "three"}, Button::kDivide, "Divide by zero error"},
        {"divide with a count box of text",
         kVHP,
         {"1", "3", "", "", "many"},
         Button::kDivide,
         "Error - significant figures must be a whole number (2 - 500)"},
        {"HP divide ignores the count box",
         kHP,
         {"1", "3", "", "", "many"},
         Button::kDivide,
         "." + std::string(28, '3')},
        {"HP divide falls back to double precision",
         kHP,
         {"1e30", "3"},
         Button::kDivide,
         "3.33333333333333E+29"},
        {"HP divide of text", kHP, {"one", "3"}, Button::kDivide, "Error - input must be numeric"},
        {"HP add", kHP, {"0.1", "0.2"}, Button::kAdd, ".3"},
        {"HP subtract", kHP, {"1,000", "0.25"}, Button::kSubtract, "999.75"},
        {"HP multiply", kHP, {"1.5", "1.5"}, Button::kMultiply, "2.25"},
        {"HP multiply falls back to double precision",
         kHP,
         {"1e20", "1e20"},
         Button::kMultiply,
         "1E+40"},
        {"HP multiply beyond a double",
         kHP,
         {"1e200", "1e200"},
         Button::kMultiply,
         "Overflow error - numbers too big for this operation"},
        {"VHP 1/x", kVHP, {"4"}, Button::kReciprocal, ".25"},
        {"VHP 1/x of zero", kVHP, {"0.0"}, Button::kReciprocal, "Divide by zero error"},
        {"VHP 1/x of text", kVHP, {"four"}, Button::kReciprocal, "Error - input must be numeric"},
        {"VHP 1/x uses the count unchecked",
         kVHP,
         {"3", "", "", "", "1"},
         Button::kReciprocal,
         ".3"},
        {"HP 1/x", kHP, {"8"}, Button::kReciprocal, ".125"},
        {"Sq Rt of 00", kVHP, {"00"}, Button::kSqRt, "0"},
        {"Sq Rt of 0.00 in HP", kHP, {"0.00"}, Button::kSqRt, "0"},
        {"Sq Rt of text", kVHP, {"two"}, Button::kSqRt, "Error - input must be numeric"},
        {"VHP Sq Rt to 50 figures", kVHP, {"2"}, Button::kSqRt, rootTwo50},
        {"HP Sq Rt is the 29-figure seed",
         kHP,
         {"2"},
         Button::kSqRt,
         "1.4142135623730950488016887242"},
        {"HP Sq Rt writes the zero before the point", kHP, {".25"}, Button::kSqRt, "0.5"},
        {"HP Sq Rt beyond Decimal96 uses double precision", kHP, {"1e40"}, Button::kSqRt, "1E+20"},
        {"Sq Rt of 0.000 goes through double precision", kVHP, {"0.000"}, Button::kSqRt, "0"},
        {"VHP Sq Rt of a negative number",
         kVHP,
         {"-4"},
         Button::kSqRt,
         "Error - a negative number has no square root"},
        {"HP Sq Rt of a negative number",
         kHP,
         {"-4"},
         Button::kSqRt,
         "Error - a negative number has no square root"},
        {"VHP whole power is exact",
         kVHP,
         {"2", "100"},
         Button::kPower,
         "1267650600228229401496703205376"},
        {"VHP power .5 is the long root", kVHP, {"2", ".5"}, Button::kPower, rootTwo50},
        {"VHP power too big",
         kVHP,
         {"10", "400"},
         Button::kPower,
         "Overflow error - numbers too big for this operation"},
        {"VHP power -1 of zero", kVHP, {"0", "-1"}, Button::kPower, "Divide by zero error"},
        {"power without exponent", kVHP, {"2", ""}, Button::kPower, "Error - exponent needed"},
        {"HP power", kHP, {"2", "10"}, Button::kPower, "1024"},
        {"HP power beyond a double",
         kHP,
         {"10", "400"},
         Button::kPower,
         "Overflow error - numbers too big for this operation"},
        {"HP power of a negative number",
         kHP,
         {"-8", "0.5"},
         Button::kPower,
         "Error - a negative number has no real power for this exponent"},
        {"HP power of zero to a negative exponent",
         kHP,
         {"0", "-2"},
         Button::kPower,
         "Divide by zero error"},
        {"HP power of text", kHP, {"two", "2"}, Button::kPower, "Error - input must be numeric"},
        {"x ! uses the whole part", kVHP, {"5.5"}, Button::kFactorial, "120"},
        {"x ! of 5.5 in HP", kHP, {"5.5"}, Button::kFactorial, "120"},
        {"x ! of 1001",
         kVHP,
         {"1001"},
         Button::kFactorial,
         "Factorials greater than 1000! are not allowed"},
        {"x ! of 1e4",
         kHP,
         {"1e4"},
         Button::kFactorial,
         "Factorials greater than 1000! are not allowed"},
        {"x ! of text",
         kVHP,
         {"five"},
         Button::kFactorial,
         "Error - input must be an integer number <= 1000"},
        {"x ! of 170 in HP", kHP, {"170"}, Button::kFactorial, "7.25741561530799E+306"},
        {"x ! of 171 in HP",
         kHP,
         {"171"},
         Button::kFactorial,
         "Overflow error - 170! is the largest possible in High Precision Mode"},
    };
    // Each row is typed afresh and dispatched through Press. VHP 1/x with a count of 1 shows a
    // single figure, .3, where Divide would first lift that count to 2.
    for (const PressCase& c : cases) {
        Type(c.typed, c.mode);
        calc.Press(c.button);
        EXPECT_EQ(State().result, c.result) << c.what;
    }
}

// In HP these failures leave every field of the state as it was, the result "old" included, where
// the operations in the table write a message instead. The failures are text, a number beyond
// Decimal96 such as 1e30, an empty second number, and 1/x of zero or text. Comparing whole
// CalculatorState values catches any stray change.
TEST_F(DeepfigCalculatorTest, HighPrecisionFailuresOfAddSubtractAndReciprocalChangeNothing) {
    const std::vector<std::pair<Typed, Button>> cases = {
        {{"abc", "1", "old"}, Button::kAdd},
        {{"1e30", "1", "old"}, Button::kAdd},  // beyond Decimal96
        {{"1", "", "old"}, Button::kSubtract},
        {{"0", "", "old"}, Button::kReciprocal},
        {{"x", "", "old"}, Button::kReciprocal},
    };
    for (const auto& [typed, button] : cases) {
        Type(typed, kHP);
        const CalculatorState before = State();
        calc.Press(button);
        EXPECT_EQ(State(), before) << typed.num1 << " " << typed.num2;
    }
}

// Calls Factorial directly rather than through Press. 1000! has 2568 digits, so the exponent box
// reads 2567, one less than the digit count.
TEST_F(DeepfigCalculatorTest, FactorialOfAThousandHasAllItsDigits) {
    Type({"1000"});
    calc.Factorial();
    const std::string& digits = State().result;
    ASSERT_EQ(digits.size(), 2568u);
    EXPECT_EQ(digits.substr(0, 20), "40238726007709377354");
    // 1000! ends in 200 + 40 + 8 + 1 = 249 zeros, counting the multiples of 5, 25, 125 and 625.
    // The last non-zero digit therefore sits at index 2568 - 249 - 1 = 2318.
    EXPECT_EQ(digits.find_last_not_of('0'), 2568u - 249 - 1);  // 1000! ends in 249 zeros
    EXPECT_EQ(State().exponent, "2567");
}

// The limit reads only the leading number, which a comma ends; the factorial
// itself reads the whole number.
TEST_F(DeepfigCalculatorTest, FactorialLimitReadsTheLeadingNumberOnly) {
    // LeadingNumber reads 1 from "1,001", so the 1000 limit passes. The answer is still 1001!,
    // which has 2571 digits starting 4027…, three more than 1000!.
    Type({"1,001"});
    calc.Factorial();
    EXPECT_EQ(State().result.size(), 2571u);
    EXPECT_EQ(State().result.substr(0, 20), "40278964733717086731");
}

// The count box is brought into 2..500 before the divisor is looked at, so even a zero divisor
// leaves the clamped count behind. 1, 1.5 and -7 all become 2, while 900 and 500.5 become 500.
TEST_F(DeepfigCalculatorTest, DivideClampsTheCountBoxFirst) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "2"},       {"1.5", "2"}, {"-7", "2"},    {"900", "500"},
        {"500.5", "500"}, {"2", "2"},   {"500", "500"}, {"37", "37"},
    };
    for (const auto& [typed, clamped] : cases) {
        Type({"1", "0", "", "", typed});  // even a zero divisor: the count comes first
        calc.Divide();
        EXPECT_EQ(State().sigFigs, clamped) << typed;
        EXPECT_EQ(State().result, "Divide by zero error");
    }
    // A count of 1 is lifted to 2, and 2/3 is cut, not rounded, giving .66 rather than .67.
    Type({"2", "3", "", "", "1"});
    calc.Divide();
    EXPECT_EQ(State().result, ".66");  // two figures, cut
}

// Reciprocal, Sq Rt and Power leave an out-of-range count of 900 in the box, so only Divide checks
// it.
TEST_F(DeepfigCalculatorTest, OnlyDivideChecksTheCountRange) {
    for (Button button : {Button::kReciprocal, Button::kSqRt, Button::kPower}) {
        Type({"3", ".5", "", "", "900"});
        calc.Press(button);
        EXPECT_EQ(State().sigFigs, "900");
    }
}

TEST_F(DeepfigCalculatorTest, ExponentBoxFollowsTheResult) {
    // The exponent is the power of ten of the leading figure: 12345 gives 4, 0.05 gives -2 and 1.5
    // gives 0. Sign, separators and blanks are ignored, and a zero such as 0 or 0.000 gives 0. A
    // number already in E form, a message, or a number followed by text leaves the box empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12345", "4"},
        {"123.45", "2"},
        {"0.05", "-2"},
        {".05", "-2"},
        {".5", "-1"},
        {"-123", "2"},
        {"-0.05", "-2"},
        {"1.5E+20", ""},
        {"7.25741561530799E+306", ""},
        {"", ""},
        {"0.75", "-1"},
        {".75", "-1"},
        {"7", "0"},
        {"1.5", "0"},
        {"0", "0"},
        {"0.000", "0"},                // no figure after the point
        {"1,234.5", "3"},              // separators are not figures
        {" 12 ", "1"},                 // nor are surrounding blanks
        {"1.5e+20", ""},               // typed exponent form
        {"Divide by zero error", ""},  // messages have none
        {"12abc", ""},
    };
    for (const auto& [result, exponent] : cases) {
        calc.EditResult(result);
        EXPECT_EQ(State().exponent, exponent) << "'" << result << "'";
    }
    // The exponent also follows a result written by an operation (0.75 gives -1), and Clear3
    // empties it along with the result.
    Type({"0.5", "0.25"});
    calc.Add();
    EXPECT_EQ(State().exponent, "-1");
    calc.Clear3();
    EXPECT_EQ(State().result, "");
    EXPECT_EQ(State().exponent, "");
}

// Pi fills number 1 to the mode's precision and moves focus to number 2 for the next operand. In
// HP that is 29 figures ending …33833, rounded from the …32795 seen in the 50-figure VHP value.
TEST_F(DeepfigCalculatorTest, PiDependsOnTheMode) {
    calc.SelectMode(kHP);
    EXPECT_EQ(calc.Pi(), Focus::kNum2);
    EXPECT_EQ(State().num1, "3.1415926535897932384626433833");
    calc.SelectMode(kVHP);
    calc.Pi();
    EXPECT_EQ(State().num1, "3.1415926535897932384626433832795028841971693993751");
}

// Press n writes the term 1/n! into number 1, n into number 2 and the running sum of 1/0! through
// 1/n! into memory, and it leaves the result empty. After the third press memory holds 51 figures,
// so the sum is not cut to the count of 50.
TEST_F(DeepfigCalculatorTest, EMacroSumsTheSeriesForE) {
    struct Press {
        std::string num1, num2, mem;
    };
    const Press presses[] = {
        {"1", "1", "2"},
        {".5", "2", "2.5"},
        {kSixth, "3", "2." + std::string(50, '6')},
        {kTwentyFourth, "4", kFourTermsOfE},
    };
    int n = 0;
    for (const Press& press : presses) {
        EXPECT_EQ(calc.Macro(), Focus::kNum2);
        ++n;
        EXPECT_EQ(State().num1, press.num1) << "press " << n;
        EXPECT_EQ(State().num2, press.num2) << "press " << n;
        EXPECT_EQ(State().mem, press.mem) << "press " << n;
        EXPECT_EQ(State().result, "") << "press " << n;
        EXPECT_EQ(State().macroTermCount, n);
    }
}

// Loops over both clear methods through member pointers. Either one resets the term count, and the
// next press starts again at memory 2 and number 2 at 1. The trailing Clear1 restarts the series
// before the second pass.
TEST_F(DeepfigCalculatorTest, ClearingANumberRestartsTheSeries) {
    for (Focus (DeepfigCalculator::*clear)() :
         {&DeepfigCalculator::Clear1, &DeepfigCalculator::Clear2}) {
        calc.Macro();
        calc.Macro();
        (calc.*clear)();
        EXPECT_EQ(State().macroTermCount, 0);
        calc.Macro();
        EXPECT_EQ(State().mem, "2");
        EXPECT_EQ(State().num2, "1");
        calc.Clear1();
    }
}

// In HP the terms and the sum keep 28 decimal places. 1/4! therefore ends …667, and the sum, built
// from rounded-up terms, ends …334 instead of continuing with threes.
TEST_F(DeepfigCalculatorTest, EMacroInHighPrecision) {
    calc.SelectMode(kHP);
    for (int i = 0; i < 4; ++i)
        calc.Macro();
    EXPECT_EQ(State().num1, ".0416666666666666666666666667");
    EXPECT_EQ(State().mem, "2.7083333333333333333333333334");
}

// M- into empty memory negates the result, turning -5 into 5 and .5 into -.5 with no zero added.
// An empty result leaves memory as it was, and MC empties it.
TEST_F(DeepfigCalculatorTest, MemoryButtons) {
    struct MemoryCase {
        const char* what;
        std::string result, mem;
        Button button;
        std::string expected;
    };
    const MemoryCase cases[] = {
        {"M- of -5 into empty memory", "-5", "", Button::kMemMinus, "5"},
        {"M- of 5 into empty memory", "5", "", Button::kMemMinus, "-5"},
        {"M- of .5 into empty memory", ".5", "", Button::kMemMinus, "-.5"},
        {"M- subtracts", "3", "10", Button::kMemMinus, "7"},
        {"M- of -3", "-3", "10", Button::kMemMinus, "13"},
        {"M- of nothing", "", "10", Button::kMemMinus, "10"},
        {"M+ into empty memory", "0.5", "", Button::kMemPlus, "0.5"},
        {"M+ adds", "0.25", "0.5", Button::kMemPlus, "0.75"},
        {"M+ of nothing into empty memory", "", "", Button::kMemPlus, ""},
        {"MC", "1", "10", Button::kMemClear, ""},
    };
    for (const MemoryCase& c : cases) {
        // Each row runs once per mode, with both number boxes empty so that only the result and
        // memory feed the press. Both runs must give the same text.
        for (Mode mode : {kVHP, kHP}) {  // memory arithmetic is exact in both modes
            Type({"", "", c.result, c.mem}, mode);
            calc.Press(c.button);
            EXPECT_EQ(State().mem, c.expected) << c.what;
        }
    }
    // Each recall copies memory into its own number box and leaves the other box as typed.
    Type({"1", "2", "", "42"});
    calc.MemRecall1();
    EXPECT_EQ(State().num1, "42");
    EXPECT_EQ(State().num2, "2");
    calc.MemRecall2();
    EXPECT_EQ(State().num2, "42");
}

// The first ShiftTo1 moves 42 into number 1, empties the result and exponent, and sends focus to
// number 2. With the result now empty, later presses end with 42 in number 2, number 1 empty and
// focus on number 1.
TEST_F(DeepfigCalculatorTest, ShiftResultToOneThreeTimes) {
    Type({"6", "7"});
    calc.Multiply();
    EXPECT_EQ(calc.ShiftTo1(), Focus::kNum2);
    EXPECT_EQ(State().num1, "42");
    EXPECT_EQ(State().num2, "7");
    EXPECT_EQ(State().result, "");
    EXPECT_EQ(State().exponent, "");
    EXPECT_EQ(calc.ShiftTo1(), Focus::kNum1);
    EXPECT_EQ(State().num2, "42");
    EXPECT_EQ(calc.ShiftTo1(), Focus::kNum1);
    EXPECT_EQ(State().num1, "");
    EXPECT_EQ(State().num2, "42");
}

// ShiftTo2 moves the result into number 2 without moving focus. A second press, with the result
// now empty, leaves both numbers as they were.
TEST_F(DeepfigCalculatorTest, ShiftResultToTwo) {
    Type({"1", "2", "3"});
    EXPECT_EQ(calc.ShiftTo2(), Focus::kUnchanged);
    EXPECT_EQ(State().num2, "3");
    EXPECT_EQ(State().result, "");
    calc.ShiftTo2();  // an empty result moves nothing
    EXPECT_EQ(State().num1, "1");
    EXPECT_EQ(State().num2, "3");
}

// Press returns where focus goes next, and kUnchanged marks the buttons that leave it alone. The
// cast prints the failing button as a number.
TEST_F(DeepfigCalculatorTest, FocusAfterEachPress) {
    const std::vector<std::pair<Button, Focus>> cases = {
        {Button::kPaste1, Focus::kNum2},
        {Button::kPaste2, Focus::kResult},
        {Button::kPasteResult, Focus::kResult},
        {Button::kClear1, Focus::kNum1},
        {Button::kClear2, Focus::kNum2},
        {Button::kClear3, Focus::kResult},
        {Button::kPi, Focus::kNum2},
        {Button::kVisit, Focus::kNum1},
        {Button::kSqRt, Focus::kNum1},
        {Button::kPower, Focus::kNum1},
        {Button::kAdd, Focus::kUnchanged},
        {Button::kDivide, Focus::kUnchanged},
        {Button::kMemPlus, Focus::kUnchanged},
        {Button::kShiftTo2, Focus::kUnchanged},
    };
    for (const auto& [button, focus] : cases) {
        Type({"4", "2"});
        EXPECT_EQ(calc.Press(button), focus) << static_cast<int>(button);
    }
}

// Each paste copies the clipboard text into its box, and pasting into the result also sets the
// exponent (12.5 gives 1). An unreadable clipboard still returns the usual focus but keeps the
// boxes, while empty text empties the box.
TEST_F(DeepfigCalculatorTest, PasteAndCopyUseTheClipboard) {
    Type({"1", "2", "3", "4"});
    clipboard.text = "12.5";
    calc.Paste1();
    calc.Paste2();
    calc.PasteResult();
    EXPECT_EQ(State().num1, "12.5");
    EXPECT_EQ(State().num2, "12.5");
    EXPECT_EQ(State().result, "12.5");
    EXPECT_EQ(State().exponent, "1");

    clipboard.text = std::nullopt;  // cannot be read: the boxes stay
    EXPECT_EQ(calc.Paste1(), Focus::kNum2);
    EXPECT_EQ(calc.PasteResult(), Focus::kResult);
    EXPECT_EQ(State().num1, "12.5");
    EXPECT_EQ(State().result, "12.5");

    clipboard.text = "";  // holds no text
    calc.Paste2();
    EXPECT_EQ(State().num2, "");

    // The copies overwrite the clipboard text with memory, then with the result.
    calc.CopyMem();
    EXPECT_EQ(clipboard.text, "4");
    calc.CopyResult();
    EXPECT_EQ(clipboard.text, "12.5");
}

TEST_F(DeepfigCalculatorTest, VisitOpensTheAboutPage) {
    // With an empty message the result keeps 3 and focus goes to number 1. A message, such as a
    // failure to find the page, replaces the result and, not being a number, empties the exponent.
    Type({"1", "2", "3"});
    EXPECT_EQ(calc.Visit(), Focus::kNum1);
    EXPECT_EQ(aboutPage.opened, 1);
    EXPECT_EQ(State().result, "3");
    aboutPage.message = "Cannot find the page about Deepfig";
    calc.Visit();
    EXPECT_EQ(State().result, "Cannot find the page about Deepfig");
    EXPECT_EQ(State().exponent, "");
}

// Resize returns the width in pixels the boxes get. 500 twips come off the inner width and the
// rest is divided by twips per pixel and rounded, with at least one pixel. For example, 7725 at 15
// gives 7225 / 15 = 481.7, so 482. wsf stays 52 for 7725 twips at both 96 and 120 DPI even though
// the pixels differ.
TEST_F(DeepfigCalculatorTest, ResizeFitsTheBoxesAndCountsTheFiguresThatFit) {
    struct ResizeCase {
        double innerTwips, twipsPerPixel;
        int pixels;
        std::string wsf;
    };
    const ResizeCase cases[] = {
        {7725, 15, 482, "52"},  // design size at 96 DPI: 7,225 twips are 481.7 pixels
        {7725, 12, 602, "52"},  // at 120 DPI
        {15000, 15, 967, "106"}, {1500, 15, 67, "7"},  // the narrowest window
        {540, 15, 3, "0"},       {500, 15, 1, "0"},    // no room left: one pixel, nothing fits
        {0, 15, 1, "0"},
    };
    for (const ResizeCase& c : cases) {
        EXPECT_EQ(calc.Resize(c.innerTwips, c.twipsPerPixel), c.pixels) << c.innerTwips;
        EXPECT_EQ(State().wsf, c.wsf) << c.innerTwips;
    }
}

// IsLongWork decides before a press whether the work will be long. Long work here is a VHP count
// of 400 or 500 for Divide, Sq Rt, 1/x, the e series or a negative power, 1000! in VHP even typed
// as 1,000, or 50 nines to the 120th at 6,000 digits. It also covers 15,000-digit operands
// multiplied or added into memory. The HP cases and the clear here are not long.
TEST_F(DeepfigCalculatorTest, LongWorkIsManyFiguresBigFactorialsAndPowersOrLongOperands) {
    struct LongCase {
        Mode mode;
        Typed typed;
        Button button;
        bool isLong;
    };
    const std::string longNumber(15000, '7');
    const LongCase cases[] = {
        {kVHP, {"1000"}, Button::kFactorial, true},
        {kVHP, {"1,000"}, Button::kFactorial, true},
        {kVHP, {"170"}, Button::kFactorial, false},
        {kHP, {"1000"}, Button::kFactorial, false},
        {kVHP, {"1", "7", "", "", "500"}, Button::kDivide, true},
        {kVHP, {"1", "7", "", "", "50"}, Button::kDivide, false},
        {kVHP, {"2", "", "", "", "400"}, Button::kSqRt, true},
        {kVHP, {"2", "", "", "", "400"}, Button::kReciprocal, true},
        {kVHP, {"", "", "", "", "400"}, Button::kMacro, true},
        {kVHP, {std::string(50, '9'), "120"}, Button::kPower, true},  // 6,000 digits
        {kVHP, {"2", "120"}, Button::kPower, false},
        {kVHP, {"2", "-1", "", "", "400"}, Button::kPower, true},
        {kVHP, {longNumber, longNumber}, Button::kMultiply, true},
        {kVHP, {"12", "12"}, Button::kMultiply, false},
        {kVHP, {"", "", longNumber, longNumber}, Button::kMemPlus, true},
        {kVHP, {"1", "7", "", "", "500"}, Button::kClear1, false},
        {kHP, {"1", "7", "", "", "500"}, Button::kDivide, false},
    };
    for (const LongCase& c : cases) {
        Type(c.typed, c.mode);
        EXPECT_EQ(calc.IsLongWork(c.button), c.isLong)
            << static_cast<int>(c.button) << " " << c.typed.num1.substr(0, 10);
    }
}

TEST_F(DeepfigCalculatorTest, ApplyKeepsWhatWasTypedWhileAPressWasWorkedOut) {
    // Compute works out a press from a given state without touching the calculator, and Apply
    // writes back only the boxes the outcome changes. Number 2 and memory edited in between
    // survive, while the result and exponent are replaced.
    Type({"2", "3", "", "", "60"});
    const Outcome outcome = DeepfigCalculator::Compute(Button::kDivide, State());
    calc.EditNum2("typed meanwhile");
    calc.EditMem("9");
    EXPECT_EQ(calc.Apply(outcome), Focus::kUnchanged);
    EXPECT_EQ(State().result, "." + std::string(60, '6'));
    EXPECT_EQ(State().exponent, "-1");
    EXPECT_EQ(State().num2, "typed meanwhile");
    EXPECT_EQ(State().mem, "9");

    // A press that changes a box overwrites what was typed into it.
    Type({"", "", "", "", "1"});
    // The clamped count is a change the outcome carries, so Apply writes 2 over the 70 typed
    // meanwhile.
    const Outcome clamped = DeepfigCalculator::Compute(Button::kDivide, State());
    calc.EditSigFigs("70");
    calc.Apply(clamped);
    EXPECT_EQ(State().sigFigs, "2");
}

// LeadingNumber reads the longest number at the start after leading blanks. A comma, a letter, or
// an exponent marker with no digits after it ends the number, so "1e" gives 1. No number at all
// gives 0, and an exponent beyond double range gives infinity.
TEST(LeadingNumber, ReadsUpToTheFirstCharacterThatCannotContinueANumber) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"1000", 1000},
        {"1001", 1001},
        {"1,001", 1},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  -5.5x", -5.5},
        {"1e4", 1e4},
        {"1e", 1},
        {"2.5E+3!", 2500},
        {".5", 0.5},
        {"-", 0},
        {"1e999", std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(LeadingNumber(text), value) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace deepfig
