/*
 * Runs the buttons of a two-operand decimal calculator over a CalculatorState of text fields:
 * numbers 1 and 2, result, memory, figure count, exponent and mode. Press sends computed buttons
 * through Compute, which works on a copy and returns the state before and after, then through
 * Apply, which writes back only changed fields. Clipboard and about-page buttons act on state_
 * directly. In very-high-precision mode operations use the decimal library's long-string
 * arithmetic with a figure count; otherwise they use Decimal96, some falling back to double.
 * Failures become messages in the result, and SetResult keeps the exponent box matched to it.
 */
#include "deepfig/DeepfigCalculator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "decimal/Decimal96.h"
#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"
#include "decimal/NumberReader.h"
#include "decimal/NumberText.h"

namespace deepfig {
namespace {

using decimal::Decimal96;

// Figures above which a long division or root counts as long work.
constexpr double kLongCount = 200;
// Whole powers with more digits than this count as long work.
constexpr double kLongPowerDigits = 5000;
// Factorials above this count as long work.
constexpr double kLongFactorial = 300;
// Operands longer than this together count as long work.
constexpr std::size_t kLongOperands = 20000;

// Shorter than this, a number 2 that is not a number stops Multiply.
constexpr std::size_t kMultiplyCheckLength = 100;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Characters, not bytes, of UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
    // once whatever its encoded length.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The value of a number text, infinite when it is beyond a double; nothing
// for a text that is not a number.
std::optional<double> ValueOf(std::string_view text) {
    const std::optional<decimal::NumberParts> parts = decimal::ReadNumber(text);
    if (!parts) return std::nullopt;
    try {
        return decimal::ToDouble(text);
    } catch (const decimal::OverflowError&) {
        const double infinity = std::numeric_limits<double>::infinity();
        return parts->negative ? -infinity : infinity;
    }
}

// The significant-figure count: the whole part, rounded down, of the count
// box's number, when that is a 16-bit integer.
std::optional<int16_t> CountOf(std::string_view text) {
    const std::optional<double> value = ValueOf(text);
    if (!value) return std::nullopt;
    // "12.9" gives 12 and "-0.5" gives -1; infinities and values outside int16_t give nothing.
    const double whole = std::floor(*value);
    if (whole < std::numeric_limits<int16_t>::min() ||
        whole > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(whole);
}

// The result of an operation of the decimal library, or the message for its
// failure.
template <typename Operation>
std::string Guarded(Operation operation) {
    // The handlers are tried in order: the three listed errors get their own messages, and any
    // other decimal::Error gets the too-big message. Exceptions outside decimal::Error pass on.
    try {
        return operation();
    } catch (const decimal::DivisionByZeroError&) {
        return std::string(kDivideByZero);
    } catch (const decimal::DomainError&) {
        return std::string(kNegativeRoot);
    } catch (const decimal::InvalidNumberError&) {
        return std::string(kInputMustBeNumeric);
    } catch (const decimal::Error&) {
        return std::string(kTooBig);
    }
}

void SetResult(CalculatorState& s, std::string text) {
    // Every write to the result goes through here, so the exponent box always describes the
    // current result.
    s.result = std::move(text);
    s.exponent = ScientificExponent(s.result);
}

bool IsVHP(const CalculatorState& s) {
    return s.mode == Mode::kVeryHighPrecision;
}

enum class Operator { kPlus, kMinus, kTimes, kOver };

Decimal96 Combine(const Decimal96& a, Operator op, const Decimal96& b) {
    switch (op) {
        case Operator::kPlus:
            return a + b;
        case Operator::kMinus:
            return a - b;
        case Operator::kTimes:
            return a * b;
        case Operator::kOver:
            return a / b;
    }
    // Reached only for a value outside the four operators.
    return a;
}

double Combine(double a, Operator op, double b) {
    switch (op) {
        case Operator::kPlus:
            return a + b;
        case Operator::kMinus:
            return a - b;
        case Operator::kTimes:
            return a * b;
        case Operator::kOver:
            return a / b;
    }
    return a;
}

// a op b in Decimal96 as number text; nothing when Decimal96 fails.
std::optional<std::string> HighPrecision(std::string_view a, Operator op, std::string_view b) {
    try {
        // Parse failures and arithmetic failures both end up here as nothing.
        return decimal::NumberText(Combine(Decimal96::Parse(a), op, Decimal96::Parse(b)));
    } catch (const decimal::Error&) {
        return std::nullopt;
    }
}

// a op b in Decimal96, else in double precision, else the failure's message.
std::string HighPrecisionOrDouble(std::string_view a, Operator op, std::string_view b) {
    // Falls back to double arithmetic only when Decimal96 fails, and turns a double failure into a
    // message.
    if (std::optional<std::string> text = HighPrecision(a, op, b)) return *std::move(text);
    return Guarded([&] {
        return decimal::NumberText(Combine(decimal::ToDouble(a), op, decimal::ToDouble(b)));
    });
}

std::string DoubleRoot(std::string_view x) {
    return Guarded([&] {
        const double value = decimal::ToDouble(x);
        if (value < 0) throw decimal::DomainError("Square root of a negative number");
        return decimal::NumberText(std::sqrt(value));
    });
}

// The Decimal96 square root: one Newton step in Decimal96 from the double
// root, written with a zero before the point.
std::string HighPrecisionRoot(std::string_view x) {
    std::string text;
    try {
        text = decimal::NumberText(decimal::SquareRootSeed(x));
    } catch (const decimal::Error&) {
        return DoubleRoot(x);
    }
    // ".5" becomes "0.5"; other texts are left as they are.
    if (text.starts_with('.')) text.insert(0, "0");
    return text;
}

// base ^ exponent: both read as Decimal96, the power taken in double precision.
std::string HighPrecisionPower(std::string_view base, std::string_view exponent) {
    double b = 0;
    double e = 0;
    try {
        b = Decimal96::Parse(base).ToDouble();
        e = Decimal96::Parse(exponent).ToDouble();
    } catch (const decimal::InvalidNumberError&) {
        return std::string(kInputMustBeNumeric);
    } catch (const decimal::Error&) {
        return std::string(kTooBig);
    }
    const double power = std::pow(b, e);
    if (std::isnan(power)) return std::string(kNoRealPower);
    // A zero base with a negative exponent gives an infinity, reported as division by zero; any
    // other infinity is reported as too big.
    if (std::isinf(power)) return std::string(b == 0 ? kDivideByZero : kTooBig);
    return decimal::NumberText(power);
}

Focus AddOrSubtract(CalculatorState& s, Operator op) {
    if (IsVHP(s)) {
        SetResult(s, Guarded([&] {
                      return decimal::LargeAdd(op == Operator::kPlus ? "+" : "-", s.num1, s.num2);
                  }));
    } else if (std::optional<std::string> text = HighPrecision(s.num1, op, s.num2)) {
        SetResult(s, *std::move(text));
    }
    return Focus::kUnchanged;
}

Focus DoMultiply(CalculatorState& s) {
    // Number 2 texts of 100 or more characters skip this check and are left to the multiply
    // itself. An empty number 2 leaves number 1 as the result.
    if (CharacterCount(s.num2) < kMultiplyCheckLength && !decimal::IsNumber(s.num2)) {
        SetResult(s, s.num2.empty() ? s.num1 : std::string(kNumericInputRequired));
        return Focus::kUnchanged;
    }
    if (IsVHP(s)) {
        SetResult(s, Guarded([&] { return decimal::LargeMultiply(s.num1, s.num2); }));
    } else {
        SetResult(s, HighPrecisionOrDouble(s.num1, Operator::kTimes, s.num2));
    }
    return Focus::kUnchanged;
}

Focus DoDivide(CalculatorState& s) {
    // The count is clamped into 2..500 whenever it is numeric, in either mode: "1" becomes "2" and
    // "900" becomes "500".
    if (const std::optional<double> count = ValueOf(s.sigFigs)) {
        if (*count < 2) {
            s.sigFigs = "2";
        } else if (*count > 500) {
            s.sigFigs = "500";
        }
    }
    const std::optional<decimal::NumberParts> divisor = decimal::ReadNumber(s.num2);
    // A number 2 that is not a number is reported as division by zero too.
    if (!divisor || divisor->IsZero()) {
        SetResult(s, std::string(kDivideByZero));
        return Focus::kUnchanged;
    }
    if (!IsVHP(s)) {
        SetResult(s, HighPrecisionOrDouble(s.num1, Operator::kOver, s.num2));
        return Focus::kUnchanged;
    }
    std::optional<int16_t> count = CountOf(s.sigFigs);
    if (!count) {
        SetResult(s, std::string(kCountNeeded));
        return Focus::kUnchanged;
    }
    SetResult(s, Guarded([&] { return decimal::LargeDiv(*count, s.num1, s.num2); }));
    return Focus::kUnchanged;
}

Focus DoReciprocal(CalculatorState& s) {
    if (!IsVHP(s)) {
        // A Decimal96 failure leaves the result as it was.
        if (std::optional<std::string> text = HighPrecision("1", Operator::kOver, s.num1)) {
            SetResult(s, *std::move(text));
        }
        return Focus::kUnchanged;
    }
    const std::optional<decimal::NumberParts> number = decimal::ReadNumber(s.num1);
    std::optional<int16_t> count = CountOf(s.sigFigs);
    // The checks run in order: not a number, then zero, then a missing count.
    if (!number) {
        SetResult(s, std::string(kInputMustBeNumeric));
    } else if (number->IsZero()) {
        SetResult(s, std::string(kDivideByZero));
    } else if (!count) {
        SetResult(s, std::string(kCountNeeded));
    } else {
        SetResult(s, Guarded([&] { return decimal::LargeDiv(*count, "1", s.num1); }));
    }
    return Focus::kUnchanged;
}

Focus DoSqRt(CalculatorState& s) {
    // Only these exact spellings of zero are answered directly; other zeros such as "0.000" go
    // through the root routines.
    if (s.num1 == "0" || s.num1 == "0.0" || s.num1 == "0.00" || s.num1 == "00") {
        SetResult(s, "0");
        return Focus::kUnchanged;
    }
    if (!decimal::IsNumber(s.num1)) {
        SetResult(s, std::string(kInputMustBeNumeric));
        return Focus::kUnchanged;
    }
    if (!IsVHP(s)) {
        SetResult(s, HighPrecisionRoot(s.num1));
    } else if (std::optional<int16_t> count = CountOf(s.sigFigs)) {
        SetResult(s, Guarded([&] { return decimal::SquareRoot(*count, s.num1); }));
    } else {
        SetResult(s, std::string(kCountNeeded));
    }
    return Focus::kNum1;
}

Focus DoPower(CalculatorState& s) {
    if (!decimal::IsNumber(s.num2)) {
        SetResult(s, std::string(kExponentNeeded));
        return Focus::kUnchanged;
    }
    if (!IsVHP(s)) {
        SetResult(s, HighPrecisionPower(s.num1, s.num2));
    } else if (std::optional<int16_t> count = CountOf(s.sigFigs)) {
        SetResult(s, Guarded([&] { return decimal::RTPower(*count, s.num1, s.num2); }));
    } else {
        SetResult(s, std::string(kCountNeeded));
    }
    return Focus::kNum1;
}

Focus DoFactorial(CalculatorState& s) {
    // LeadingNumber reads only the leading numeric prefix, so "2000x" is rejected here as too
    // large rather than as not a number.
    if (LeadingNumber(s.num1) > 1000) {
        SetResult(s, std::string(kFactorialAbove1000));
    } else if (decimal::IsNumber(s.num1)) {
        SetResult(s, Guarded([&] {
                      return IsVHP(s) ? decimal::FactorialUP(s.num1) : decimal::FactorialHP(s.num1);
                  }));
    } else {
        SetResult(s, std::string(kFactorialNeedsInteger));
    }
    return Focus::kUnchanged;
}

Focus DoMemPlus(CalculatorState& s) {
    // An empty memory takes the result as it stands, with no arithmetic.
    if (s.mem.empty()) {
        s.mem = s.result;
        return Focus::kUnchanged;
    }
    try {
        s.mem = decimal::LargeAdd("+", s.mem, s.result);
    } catch (const decimal::Error&) {
        SetResult(s, std::string(kTooBig));
    }
    return Focus::kUnchanged;
}

Focus DoMemMinus(CalculatorState& s) {
    if (s.result.empty()) return Focus::kUnchanged;
    if (s.mem.empty()) {
        // An empty memory takes the negated result: "5" becomes "-5" and "-5" becomes "5".
        s.mem = s.result.starts_with('-') ? s.result.substr(1) : "-" + s.result;
        return Focus::kUnchanged;
    }
    try {
        s.mem = decimal::LargeAdd("-", s.mem, s.result);
    } catch (const decimal::Error&) {
        SetResult(s, std::string(kTooBig));
    }
    return Focus::kUnchanged;
}

Focus DoShiftTo1(CalculatorState& s) {
    // A result moves into number 1 and is cleared. Otherwise number 1 is copied to number 2, or
    // cleared when the two already match.
    if (!s.result.empty()) {
        s.num1 = s.result;
        SetResult(s, "");
        return Focus::kNum2;
    }
    if (s.num1 != s.num2) {
        s.num2 = s.num1;
    } else {
        s.num1.clear();
    }
    return Focus::kNum1;
}

Focus DoShiftTo2(CalculatorState& s) {
    if (!s.result.empty()) {
        s.num2 = s.result;
        SetResult(s, "");
    }
    return Focus::kUnchanged;
}

// One more term of e = 1 + 1/1! + 1/2! + ...: the last term, in number 1, is
// divided by the term number; memory collects the sum.
Focus DoMacro(CalculatorState& s) {
    // First press: with number 1 and memory at 1, the first step computes 1/1. Memory becomes 2
    // and the 1 moves to number 1. The second press divides it by 2 and adds that. After n presses
    // memory holds 1 + 1/1! + ... + 1/n!.
    if (s.macroTermCount == 0) {
        s.num1 = "1";
        s.num2 = "1";
        s.mem = "1";
    }
    // Stops at the int16_t maximum so the count cannot overflow.
    if (s.macroTermCount < std::numeric_limits<int16_t>::max()) ++s.macroTermCount;
    s.num2 = std::to_string(s.macroTermCount);
    DoDivide(s);
    DoMemPlus(s);
    const Focus focus = DoShiftTo1(s);
    // DoShiftTo1 copies number 1 into number 2 when the result was empty; this puts the term
    // number back.
    s.num2 = std::to_string(s.macroTermCount);
    return focus;
}

}  // namespace

std::string ScientificExponent(std::string_view result) {
    if (!decimal::IsNumber(result)) return "";
    // IsNumber passed, so the text holds a digit and these trims never empty it.
    while (IsBlank(result.front()))
        result.remove_prefix(1);
    while (IsBlank(result.back()))
        result.remove_suffix(1);
    std::string s;
    std::copy_if(result.begin(), result.end(), std::back_inserter(s),
                 [](char c) { return c != ','; });
    if (s.front() == '-' || s.front() == '+') s.erase(0, 1);
    // "0.00123" becomes ".00123": the first nonzero digit sits at index 3, giving "-3". "1,234.5"
    // has its point at 4 and gives "3".
    if (s.starts_with("0.")) s.erase(0, 1);
    // Numbers already in exponent form get no separate exponent.
    if (s.find_first_of("Ee") != std::string::npos) return "";
    const std::size_t point = s.find('.');
    if (point == std::string::npos) return std::to_string(static_cast<int>(s.size()) - 1);
    if (point > 0) return std::to_string(static_cast<int>(point) - 1);
    const std::size_t first = s.find_first_not_of('0', 1);
    if (first == std::string::npos) return "0";
    return std::to_string(-static_cast<int>(first));
}

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < n && IsDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && IsDigit(text[i]); ++i)
            ++digits;
    }
    // No digits before or after the point means no leading number, so the value is 0.
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent is taken only when a digit follows it: "1e+x" reads as 1, and "12.5e3x"
        // reads as 12500.
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j]))
                ++j;
            end = j;
        }
    }
    return ValueOf(text.substr(start, end - start)).value_or(0);
}

DeepfigCalculator::DeepfigCalculator(Clipboard& clipboard, AboutPage& aboutPage)
    : clipboard_(clipboard), aboutPage_(aboutPage) {}

void DeepfigCalculator::EditResult(std::string text) {
    SetResult(state_, std::move(text));
}

// Clipboard and about-page buttons are handled directly by Press, without Compute and Apply.
bool DeepfigCalculator::IsComputed(Button button) {
    switch (button) {
        case Button::kCopyMem:
        case Button::kCopyResult:
        case Button::kPaste1:
        case Button::kPaste2:
        case Button::kPasteResult:
        case Button::kVisit:
            return false;
        default:
            return true;
    }
}

Outcome DeepfigCalculator::Compute(Button button, CalculatorState state) {
    // Braced members initialize in order, so before is copied from state before after takes it by
    // move.
    Outcome outcome{state, std::move(state), Focus::kUnchanged};
    CalculatorState& s = outcome.after;
    Focus& focus = outcome.focus;
    switch (button) {
        case Button::kAdd:
            focus = AddOrSubtract(s, Operator::kPlus);
            break;
        case Button::kSubtract:
            focus = AddOrSubtract(s, Operator::kMinus);
            break;
        case Button::kMultiply:
            focus = DoMultiply(s);
            break;
        case Button::kDivide:
            focus = DoDivide(s);
            break;
        case Button::kReciprocal:
            focus = DoReciprocal(s);
            break;
        case Button::kSqRt:
            focus = DoSqRt(s);
            break;
        case Button::kPower:
            focus = DoPower(s);
            break;
        case Button::kFactorial:
            focus = DoFactorial(s);
            break;
        case Button::kPi:
            s.num1 = IsVHP(s) ? kPiVHP : kPiHP;
            focus = Focus::kNum2;
            break;
        case Button::kMacro:
            focus = DoMacro(s);
            break;
        case Button::kMemPlus:
            focus = DoMemPlus(s);
            break;
        case Button::kMemMinus:
            focus = DoMemMinus(s);
            break;
        case Button::kMemRecall1:
            s.num1 = s.mem;
            break;
        case Button::kMemRecall2:
            s.num2 = s.mem;
            break;
        case Button::kMemClear:
            s.mem.clear();
            break;
        case Button::kClear1:
            s.num1.clear();
            // Clearing either number restarts the e series on the next Macro press.
            s.macroTermCount = 0;
            focus = Focus::kNum1;
            break;
        case Button::kClear2:
            s.num2.clear();
            s.macroTermCount = 0;
            focus = Focus::kNum2;
            break;
        case Button::kClear3:
            s.result.clear();
            // Cleared directly: an empty result has no exponent anyway.
            s.exponent.clear();
            focus = Focus::kResult;
            break;
        case Button::kShiftTo1:
            focus = DoShiftTo1(s);
            break;
        case Button::kShiftTo2:
            focus = DoShiftTo2(s);
            break;
        case Button::kCopyMem:
        case Button::kCopyResult:
        case Button::kPaste1:
        case Button::kPaste2:
        case Button::kPasteResult:
        case Button::kVisit:
            break;
    }
    return outcome;
}

Focus DeepfigCalculator::Apply(const Outcome& outcome) {
    const CalculatorState& before = outcome.before;
    const CalculatorState& after = outcome.after;
    // Only fields the operation changed are written. Fields it left alone keep whatever state_
    // holds now, even if state_ changed after the snapshot.
    const auto take = [](auto& field, const auto& was, const auto& now) {
        if (was != now) field = now;
    };
    take(state_.num1, before.num1, after.num1);
    take(state_.num2, before.num2, after.num2);
    take(state_.result, before.result, after.result);
    take(state_.mem, before.mem, after.mem);
    take(state_.sigFigs, before.sigFigs, after.sigFigs);
    take(state_.exponent, before.exponent, after.exponent);
    take(state_.wsf, before.wsf, after.wsf);
    take(state_.mode, before.mode, after.mode);
    take(state_.macroTermCount, before.macroTermCount, after.macroTermCount);
    return outcome.focus;
}

Focus DeepfigCalculator::Press(Button button) {
    if (IsComputed(button)) return Apply(Compute(button, state_));
    switch (button) {
        case Button::kCopyMem:
            clipboard_.SetText(state_.mem);
            return Focus::kUnchanged;
        case Button::kCopyResult:
            clipboard_.SetText(state_.result);
            return Focus::kUnchanged;
        case Button::kPaste1:
            // Without clipboard text the field stays, but focus still moves on.
            if (std::optional<std::string> text = clipboard_.GetText()) state_.num1 = *text;
            return Focus::kNum2;
        case Button::kPaste2:
            if (std::optional<std::string> text = clipboard_.GetText()) state_.num2 = *text;
            return Focus::kResult;
        case Button::kPasteResult:
            if (std::optional<std::string> text = clipboard_.GetText()) {
                SetResult(state_, *std::move(text));
            }
            return Focus::kResult;
        case Button::kVisit:
            if (std::string message = aboutPage_.Open(); !message.empty()) {
                SetResult(state_, std::move(message));
            }
            return Focus::kNum1;
        default:
            return Focus::kUnchanged;
    }
}

bool DeepfigCalculator::IsLongWork(Button button) const {
    const CalculatorState& s = state_;
    // Only very-high-precision mode can be long work.
    if (!IsVHP(s)) return false;
    const auto above = [](std::string_view text, double limit) {
        // A non-numeric count or number is never above the limit.
        const std::optional<double> value = ValueOf(text);
        return value && *value > limit;
    };
    const auto longOperands = [](std::string_view a, std::string_view b) {
        return a.size() + b.size() > kLongOperands;
    };
    switch (button) {
        case Button::kAdd:
        case Button::kSubtract:
        case Button::kMultiply:
            return longOperands(s.num1, s.num2);
        case Button::kDivide:
        case Button::kReciprocal:
        case Button::kSqRt:
        case Button::kMacro:
            return above(s.sigFigs, kLongCount) || longOperands(s.num1, s.num2);
        case Button::kPower: {
            const std::optional<double> exponent = ValueOf(s.num2);
            // Estimates the power's length as base length times exponent: "12345" to the 2000
            // gives 10000, above 5000. A non-numeric exponent counts as 0.
            const double digits = static_cast<double>(s.num1.size()) * exponent.value_or(0);
            return above(s.sigFigs, kLongCount) || digits > kLongPowerDigits ||
                   longOperands(s.num1, s.num2);
        }
        case Button::kFactorial:
            return above(s.num1, kLongFactorial);
        case Button::kMemPlus:
        case Button::kMemMinus:
            return longOperands(s.mem, s.result);
        default:
            return false;
    }
}

int DeepfigCalculator::Resize(double innerWidthTwips, double twipsPerPixel) {
    // The box width is floored at 0, and at least 1 pixel is returned whatever the width.
    const double boxTwips = std::max(innerWidthTwips - kBoxMargin, 0.0);
    const int pixels = std::max(1, static_cast<int>(std::lround(boxTwips / twipsPerPixel)));
    const long actualTwips = std::lround(pixels * twipsPerPixel);
    // The width is rounded back to whole pixels first. For a box of 3000 twips at 15 twips per
    // pixel: 200 pixels, 3000 twips, and (3000 - 40) / 136 = 21.
    state_.wsf = std::to_string(std::max(0L, (actualTwips - 40) / 136));
    return pixels;
}

}  // namespace deepfig
