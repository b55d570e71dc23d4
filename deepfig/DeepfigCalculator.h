// Deepfig, the precision calculator: what each button does to the number
// boxes, the memory, the mode and the counts. No Qt here; the window
// frmMegadigit only copies this state into its widgets and reports typing,
// presses and resizes back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepfig {

enum class Mode { kVeryHighPrecision, kHighPrecision };

// The box that takes the keyboard focus after a press.
enum class Focus { kUnchanged, kNum1, kNum2, kResult };

enum class Button {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kReciprocal,
    kSqRt,
    kPower,
    kFactorial,
    kPi,
    kMacro,
    kMemPlus,
    kMemMinus,
    kMemRecall1,
    kMemRecall2,
    kMemClear,
    kCopyMem,
    kCopyResult,
    kPaste1,
    kPaste2,
    kPasteResult,
    kClear1,
    kClear2,
    kClear3,
    kShiftTo1,
    kShiftTo2,
    kVisit,
};

// Everything the window shows besides its fixed captions.
struct CalculatorState {
    std::string num1;
    std::string num2;
    std::string result;
    std::string mem;
    std::string sigFigs = "50";
    std::string exponent;  // follows the result
    std::string wsf;       // figures that fit into the result box
    Mode mode = Mode::kVeryHighPrecision;
    int16_t macroTermCount = 0;

    bool operator==(const CalculatorState&) const = default;
};

// The system clipboard, plain text only.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The clipboard's text ("" when it holds no text), or nothing when it
    // cannot be read.
    virtual std::optional<std::string> GetText() = 0;
    // Replaces whatever the clipboard holds by text. Failures are ignored.
    virtual void SetText(const std::string& text) = 0;
};

// The page about Deepfig, shown in the desktop's browser.
class AboutPage {
  public:
    virtual ~AboutPage() = default;
    // Opens the page; "" when it opened, otherwise a message for the user.
    virtual std::string Open() = 0;
};

// A press worked out on a copy of the state: the state it started from and
// the state it leaves.
struct Outcome {
    CalculatorState before;
    CalculatorState after;
    Focus focus = Focus::kUnchanged;
};

// Messages shown in the result box.
inline constexpr std::string_view kDivideByZero = "Divide by zero error";
inline constexpr std::string_view kNumericInputRequired = "Error - numeric input required";
inline constexpr std::string_view kExponentNeeded = "Error - exponent needed";
inline constexpr std::string_view kInputMustBeNumeric = "Error - input must be numeric";
inline constexpr std::string_view kFactorialAbove1000 =
    "Factorials greater than 1000! are not allowed";
inline constexpr std::string_view kFactorialNeedsInteger =
    "Error - input must be an integer number <= 1000";
inline constexpr std::string_view kFactorialHPOverflow =
    "Overflow error - 170! is the largest possible in High Precision Mode";
inline constexpr std::string_view kTooBig = "Overflow error - numbers too big for this operation";
inline constexpr std::string_view kCountNeeded =
    "Error - significant figures must be a whole number (2 - 500)";
inline constexpr std::string_view kNegativeRoot = "Error - a negative number has no square root";
inline constexpr std::string_view kNoRealPower =
    "Error - a negative number has no real power for this exponent";

inline constexpr std::string_view kPiHP = "3.1415926535897932384626433833";
inline constexpr std::string_view kPiVHP = "3.1415926535897932384626433832795028841971693993751";

// Design width of the window's inner area, in twips.
inline constexpr int kDesignInnerWidth = 7725;
// The number boxes are this much narrower than the inner area.
inline constexpr int kBoxMargin = 500;
// The window is never made narrower than this (the boxes keep 1,000 twips).
inline constexpr int kMinimumInnerWidth = kBoxMargin + 1000;

// The scientific-notation exponent of a result text, "" when it has none (an
// empty result, exponent form, or a text that is not a number).
std::string ScientificExponent(std::string_view result);

// The number a text starts with, read up to the first character that cannot
// continue it ("1,500" starts with 1, "12abc" with 12, "abc" with 0).
double LeadingNumber(std::string_view text);

class DeepfigCalculator {
  public:
    DeepfigCalculator(Clipboard& clipboard, AboutPage& aboutPage);

    const CalculatorState& State() const { return state_; }

    // Typing into a box. The exponent follows every change of the result.
    void EditNum1(std::string text) { state_.num1 = std::move(text); }
    void EditNum2(std::string text) { state_.num2 = std::move(text); }
    void EditResult(std::string text);
    void EditMem(std::string text) { state_.mem = std::move(text); }
    void EditSigFigs(std::string text) { state_.sigFigs = std::move(text); }
    void EditExponent(std::string text) { state_.exponent = std::move(text); }
    void EditWsf(std::string text) { state_.wsf = std::move(text); }
    void SelectMode(Mode mode) { state_.mode = mode; }

    // The buttons, one method each.
    Focus Add() { return Press(Button::kAdd); }
    Focus Subtract() { return Press(Button::kSubtract); }
    Focus Multiply() { return Press(Button::kMultiply); }
    Focus Divide() { return Press(Button::kDivide); }
    Focus Reciprocal() { return Press(Button::kReciprocal); }
    Focus SqRt() { return Press(Button::kSqRt); }
    Focus Power() { return Press(Button::kPower); }
    Focus Factorial() { return Press(Button::kFactorial); }
    Focus Pi() { return Press(Button::kPi); }
    Focus Macro() { return Press(Button::kMacro); }
    Focus MemPlus() { return Press(Button::kMemPlus); }
    Focus MemMinus() { return Press(Button::kMemMinus); }
    Focus MemRecall1() { return Press(Button::kMemRecall1); }
    Focus MemRecall2() { return Press(Button::kMemRecall2); }
    Focus MemClear() { return Press(Button::kMemClear); }
    Focus CopyMem() { return Press(Button::kCopyMem); }
    Focus CopyResult() { return Press(Button::kCopyResult); }
    Focus Paste1() { return Press(Button::kPaste1); }
    Focus Paste2() { return Press(Button::kPaste2); }
    Focus PasteResult() { return Press(Button::kPasteResult); }
    Focus Clear1() { return Press(Button::kClear1); }
    Focus Clear2() { return Press(Button::kClear2); }
    Focus Clear3() { return Press(Button::kClear3); }
    Focus ShiftTo1() { return Press(Button::kShiftTo1); }
    Focus ShiftTo2() { return Press(Button::kShiftTo2); }
    Focus Visit() { return Press(Button::kVisit); }

    Focus Press(Button button);

    // Long work. A computed button (every one but Copy, Paste and Visit) can
    // be worked out on a copy of the state, on any thread, and applied later.
    static bool IsComputed(Button button);
    // Whether the press may take long enough to be worth running off the
    // interface thread: many figures, big factorials and powers, long operands.
    bool IsLongWork(Button button) const;
    // Pure: the press of a computed button on the given state.
    static Outcome Compute(Button button, CalculatorState state);
    // Writes into the state what the press changed; boxes it left alone keep
    // what was typed into them meanwhile.
    Focus Apply(const Outcome& outcome);

    // The window's inner width changed: returns the width, in pixels, of the
    // four number boxes and updates the figures that fit into the result box.
    int Resize(double innerWidthTwips, double twipsPerPixel);

  private:
    Clipboard& clipboard_;
    AboutPage& aboutPage_;
    CalculatorState state_;
};

}  // namespace deepfig
