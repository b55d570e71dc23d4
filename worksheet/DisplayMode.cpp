#include "worksheet/DisplayMode.h"

#include <utility>

#include "worksheet/Characters.h"

namespace worksheet {
namespace {

constexpr char32_t kCr = U'\r';
constexpr char32_t kLf = U'\n';
// Where the text has no next character.
constexpr char32_t kNone = 0;

constexpr std::u32string_view kBackInWorkingMode =
    U"Your Tabulor is safely back in Working Mode.\r\n\r\n\r\n"
    U"If Word has auto-inserted numbers or bullets at the start of lines, you can press Ctrl + "
    U"Z a few times to restore your Tabulor. To avoid the problem in the future, you can turn "
    U"off auto-numbering and auto-bulleting in Word by going to Tools : AutoCorrect : "
    U"AutoFormat As You Type, and deselect the check boxes for them.";

constexpr std::u32string_view kInDisplayMode =
    U"Your Tabulor is in Display Mode.\r\n\r\n"
    U"To return it to Working Mode, select the Displayed Tabulor and click 'Display' again.\r\n"
    U"\r\n"
    U"Do not close Tabulor without returning your Tabulor to Working Mode, or knowing your "
    U"Working Mode document is saved, or you will lose it, and will have to create it again "
    U"from scratch!\r\n\r\n"
    U"If you wish, you may copy the Displayed Tabulor and paste it into another document, or "
    U"another part of the same document, before returning the original to Working Mode.";

constexpr std::u32string_view kDtBlank = U"   ";
constexpr std::u32string_view kDtBack = U"\b\b\b";
constexpr std::u32string_view kDigitBlank = U"  ";

bool IsOperator(char32_t c) {
    return c == U'*' || c == U'/' || c == U'\\' || c == U'+' || c == U'-' || c == U'^' || c == U'&';
}

// Shows nothing on paper: spaces, tabs, control characters, no-break space.
bool IsBlank(char32_t c) {
    return c <= U' ' || c == U'\u00A0';
}

// The one pass of DisplayTransform. A "{ " span, a "[!" comment, a comment
// and a command are regions: inside one only its own closer counts, so a
// closer is never lost to another rule. Bars and result brackets close at the
// end of their line, as the engines close them.
class Displayer {
  public:
    explicit Displayer(std::u32string_view text) : text_(text) {
        out_.reserve(text.size());
        if (text_.substr(0, 2) == U": ") text_.remove_prefix(2);
    }

    std::u32string Run() {
        for (pos_ = 0; pos_ < text_.size(); ++pos_) {
            const char32_t c = text_[pos_];
            Step(c);
            if (c == kLf) {
                // "dt" blanking, bars and result brackets end with their line.
                dtLine_ = false;
                inBars_ = false;
                inResultBracket_ = false;
            }
        }
        return std::move(out_);
    }

  private:
    char32_t Previous() const { return pos_ == 0 ? kLf : text_[pos_ - 1]; }
    char32_t Next() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : kNone; }

    void Emit(char32_t c) {
        out_.push_back(c);
        if (c == kLf) {
            firstLine_ = false;
            markupMet_ = false;
            visibleSeen_ = false;
        } else if (!IsBlank(c)) {
            visibleSeen_ = true;
        }
    }
    void Emit(std::u32string_view s) {
        for (const char32_t c : s)
            Emit(c);
    }

    // A line that begins with "!" or ";" goes with its line end.
    void SkipLine() {
        while (pos_ + 1 < text_.size() && text_[pos_] != kLf)
            ++pos_;
    }

    void Step(char32_t c) {
        const char32_t p = Previous();
        const char32_t n = Next();
        const bool inRegion = inSpan_ || inBangComment_ || inComment_ || inCommand_;

        if (!inRegion && p == kLf && (c == U'!' || c == U';')) {
            SkipLine();
            return;
        }

        // Braces: a "{ " span goes whole; any other brace by itself, even
        // inside a comment.
        if (inSpan_) {
            if (c == U'}') inSpan_ = false;
            return;
        }
        if (c == U'{' || c == U'}') {
            markupMet_ = true;
            blanking_ = false;
            if (c == U'{' && n == U' ' && !inComment_ && !inBangComment_ && !inCommand_) {
                inSpan_ = true;
            } else if (inCommand_ && dtLine_) {
                Emit(kDtBlank);
            }
            return;
        }

        // Comments: the brackets go, the text between stays; "[!" goes whole.
        if (inBangComment_) {
            if (c == U']') inBangComment_ = false;
            return;
        }
        if (inComment_) {
            if (c == U'[' || c == U']') {
                markupMet_ = true;
                inComment_ = c == U'[';
            } else {
                Emit(c);
            }
            return;
        }

        // Commands. After "d" and "t" in a command, the commands that follow
        // on the line are blanked instead, so that the date stays in place.
        if (inCommand_) {
            if (c == U'>') {
                inCommand_ = false;
                if (dtLine_) Emit(kDtBack);
            } else {
                if (dtLine_) Emit(kDtBlank);
                if (AsciiLower(p) == U'd' && AsciiLower(c) == U't') dtLine_ = true;
            }
            return;
        }
        if (c == U'[' || c == U']') {
            markupMet_ = true;
            blanking_ = false;
            if (c == U'[') {
                if (n == U'!') {
                    inBangComment_ = true;
                } else {
                    inComment_ = true;
                }
            }
            return;
        }
        if (c == U'<') {
            markupMet_ = true;
            blanking_ = false;
            inCommand_ = true;
            if (dtLine_) Emit(kDtBlank);
            return;
        }

        // The brackets of a result written after a command.
        if (c == U'(' && p == U'>') {
            markupMet_ = true;
            blanking_ = false;
            inResultBracket_ = true;
            Emit(U' ');
            return;
        }
        if (c == U')' && inResultBracket_) {
            markupMet_ = true;
            blanking_ = false;
            inResultBracket_ = false;
            Emit(U' ');
            return;
        }

        if (c == U'|') {
            markupMet_ = true;
            blanking_ = false;
            inBars_ = !inBars_;
            return;
        }
        if (inBars_ && c != kCr) {
            Emit(c);
            return;
        }

        if (IsOperator(c)) {
            markupMet_ = true;
            blanking_ = false;
            if (dtLine_ || KeptAsSign(c, p, n) || InExponent(c, p, n)) {
                Emit(c);
            } else {
                blanking_ = true;
            }
            return;
        }
        // "#" after an operator goes; the blanked operand goes on after it.
        if (c == U'#' && IsOperator(p)) return;
        if (blanking_) {
            if (IsDigit(c) || c == U'.' || c == U',') {
                Emit(kDigitBlank);
                return;
            }
            blanking_ = false;
        }

        if (c == kCr && !firstLine_ && markupMet_ && !visibleSeen_) {
            // A line of commands and markers only shrinks to its line feed.
            while (!out_.empty() && (out_.back() == U' ' || out_.back() == U'\t'))
                out_.pop_back();
            return;
        }
        Emit(c);
    }

    // A "-" before a number and not after one, nor after another operator,
    // is its sign (‘x -5’).
    static bool KeptAsSign(char32_t c, char32_t p, char32_t n) {
        return c == U'-' && !IsDigit(p) && !IsOperator(p) && n != U'+' && n != U' ';
    }

    // The "+" of an exponent in a value such as 3E+10.
    bool InExponent(char32_t c, char32_t p, char32_t n) const {
        return c == U'+' && p == U'E' && pos_ >= 2 && IsDigit(text_[pos_ - 2]) && IsDigit(n);
    }

    std::u32string_view text_;
    std::u32string out_;
    std::size_t pos_ = 0;

    bool inSpan_ = false;
    bool inBangComment_ = false;
    bool inComment_ = false;
    bool inCommand_ = false;
    bool dtLine_ = false;
    bool inResultBracket_ = false;
    bool inBars_ = false;
    // Digits after a hidden operator are blanked.
    bool blanking_ = false;

    // Of the line being written.
    bool firstLine_ = true;
    bool markupMet_ = false;
    bool visibleSeen_ = false;
};

}  // namespace

std::optional<std::u32string> ReturnToWorkingMode(DisplayModeState& state, WorksheetHost& host) {
    if (!state.InDisplayMode()) return std::nullopt;
    std::u32string working = std::move(state.workingModeText);
    state.workingModeText.clear();
    // The request that brought this calculation is used up.
    state.displayRequested = false;
    host.ShowInformation(kBackInWorkingMode);
    return working;
}

std::u32string EnterDisplayModeIfRequested(DisplayModeState& state, std::u32string result,
                                           WorksheetHost& host) {
    if (!state.displayRequested) return result;
    state.displayRequested = false;
    // Display Mode keeps the worksheet to put back; with none it is not entered.
    if (result.empty()) return result;
    std::u32string display = DisplayTransform(result);
    state.workingModeText = std::move(result);
    host.ShowInformation(kInDisplayMode);
    return display;
}

std::u32string DisplayTransform(std::u32string_view text) {
    return Displayer(text).Run();
}

}  // namespace worksheet
