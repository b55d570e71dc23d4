// The scan of a prepared worksheet, once from its first character to its
// last: one grammar for the three precisions, over the number type of an
// arithmetic (Arithmetic.h). Internal to the engines.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "decimal/NumberReader.h"
#include "platform/TextCodec.h"
#include "worksheet/Arithmetic.h"
#include "worksheet/Characters.h"
#include "worksheet/DateFormat.h"
#include "worksheet/FormatResult.h"
#include "worksheet/Preparation.h"
#include "worksheet/UsageReport.h"
#include "worksheet/VoyageNarrative.h"
#include "worksheet/WorksheetHost.h"

namespace worksheet::detail {

// Characters a repeat loop may scan in one evaluation. Ordinary worksheets
// stay far below it; a runaway "<repeat n>" ends as an error instead of
// freezing the program.
inline constexpr std::uint64_t kScanBudget = 20'000'000;

// Tab and "\n" count as blanks, but "\r" does not; the scan treats "\r" as the line end that
// closes open markers, and it tests "\r" separately.
inline bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}
// These are the characters that start a new term: an operator met after one of them is not
// combined with the term before.
inline bool IsNewTermSeparator(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r';
}
// Characters of an old value inside a marker.
inline bool IsValueCharacter(char32_t c) {
    // Output drops these characters inside "{ }", "| |" and ">( )" markers, so an old value is
    // left out and the fresh one is written in its place.
    return IsDigit(c) || c == U'.' || c == U',' || c == U'-' || c == U'E' || c == U'+';
}
// Only spaces are removed; tabs and other blanks stay.
inline std::u32string_view Trim(std::u32string_view s) {
    while (!s.empty() && s.front() == U' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == U' ')
        s.remove_suffix(1);
    return s;
}
// The memory index of a one-letter text a to z, or nothing.
inline std::optional<std::size_t> LetterIndex(std::u32string_view s) {
    // 'a' gives 0 and 'z' gives 25. Upper case never matches, so callers lower the text first.
    if (s.size() == 1 && s[0] >= U'a' && s[0] <= U'z') return static_cast<std::size_t>(s[0] - U'a');
    return std::nullopt;
}
// A finished number buffer: an optional "-", digits and at most one point.
inline bool IsDecimalNumber(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : s) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Scans a prepared worksheet in one pass. Run hands each character to Step. Step tracks markers,
// comments and commands, echoes text through Output, collects digits in buffer_ and folds each
// finished value into the totals through Apply. Commands between "<" and ">" are parsed by
// CommandCharacter and run by RunCommand. Everything is per-evaluation state, so each evaluation
// needs a fresh object.
template <class Arithmetic>
class WorksheetScan {
  public:
    using Value = typename Arithmetic::Value;

    WorksheetScan(Arithmetic& arithmetic, WorksheetHost& host, std::string decimalPlaces)
        : arith_(arithmetic),
          host_(host),
          decimalPlaces_(std::move(decimalPlaces)),
          runningTotal_(arith_.Zero()),
          subtotal_(arith_.Zero()),
          termValue_(arith_.Zero()),
          lastValue_(arith_.Zero()),
          lastSubtotal_(arith_.Zero()),
          lastNumber_(arith_.Zero()),
          allButLast_(arith_.Zero()),
          lastTerm_(arith_.Zero()),
          savedTotal_(arith_.Zero()),
          savedSubtotal_(arith_.Zero()),
          mean_(arith_.Zero()) {
        // The 26 memory locations "a" to "z" start at zero for each evaluation.
        memory_.fill(arith_.Zero());
    }

    // Whether a value has been combined with an operator: from then on an
    // error ends the evaluation with the overflow message.
    bool Combined() const { return combined_; }

    // The result text; throws on any error.
    std::u32string Run(const std::u32string& text) {
        // The pointer is kept only for the length of Run, and the text must outlive the call.
        text_ = &text;
        // Counts every character visited, including those revisited by repeat loops and by line
        // ends read again.
        std::uint64_t steps = 0;
        for (position_ = 0; position_ < text.size();) {
            if (++steps > kScanBudget) throw CalculationError("The worksheet repeats too long");
            // Step may move next_: back onto the same character to read it again, back to a repeat
            // start, or forward past a date line.
            next_ = position_ + 1;
            if (std::optional<std::u32string> closing = Step(text[position_])) {
                return Finish(*closing);
            }
            position_ = next_;
        }
        return EndOfText();
    }

  private:
    // One character; the closing text when a command ends the evaluation.
    std::optional<std::u32string> Step(char32_t c) {
        // The marker state on entry, before this character changes it; a "$" inside a subtotal or
        // total marker does not arm dollar mode.
        const bool wasInSubtotal = inSubtotal_;
        const bool wasInTotal = inTotal_;
        bool readAgain = false;

        // Openers.
        if (c == U'[') {
            inComment_ = true;
            suppress_ = true;
        }
        // Opening a subtotal marks it as the value shown last; "<x !>" then stores the subtotal
        // rather than the running total.
        if (c == U'{') {
            inSubtotal_ = true;
            suppress_ = true;
            subtotalShownLast_ = true;
        }
        // A "(" directly after the ">" of a command opens a result bracket. The bracket shows
        // lastValue_, the value that command just applied.
        if (previous_ == U'>' && c == U'(' && !inComment_) {
            inResultBracket_ = true;
            suppress_ = true;
        }
        // Bars; a line end closes an open total marker and is read again.
        if (c == U'|' || (c == U'\r' && inTotal_)) {
            if (inTotal_) {
                if (c == U'\r') {
                    c = U'|';
                    readAgain = true;
                }
                inTotal_ = false;
                if (!inComment_) suppress_ = false;
            } else {
                inTotal_ = true;
                suppress_ = true;
                subtotalShownLast_ = false;
            }
        }
        if (c == U'}' || (c == U'\r' && inSubtotal_)) {
            if (c == U'\r') {
                c = U'}';
                readAgain = true;
            }
            inSubtotal_ = false;
            if (!inComment_) suppress_ = false;
        }
        // Only suppression ends here; inResultBracket_ is cleared by Output on the first pass, or
        // by the branch below during repeats.
        if (inResultBracket_ && (c == U')' || c == U'\r')) {
            if (c == U'\r') {
                c = U')';
                readAgain = true;
            }
            if (!inComment_) suppress_ = false;
        }
        // Run then moves to position_ again instead of the next character.
        if (readAgain) next_ = position_;

        // A "]" clears suppression unconditionally, even inside an open marker.
        if (c == U']') {
            inComment_ = false;
            suppress_ = false;
        }
        if (c == U'<' && !inComment_) inCommand_ = true;
        if (c == U'$' && !wasInSubtotal && !wasInTotal) dollarSeen_ = true;

        // Comment text is copied as it stands. The early return skips number reading, separators
        // and previous_, so a comment does not break or join terms.
        if (inComment_) {
            // A line end read again as a marker's close is written once, as
            // itself, when it is read again.
            if (!repeating_ && !readAgain) output_ += c;
            return std::nullopt;
        }

        // Repeat passes write nothing, so a loop body appears in the output once.
        if (!repeating_) {
            Output(c);
        } else if (inResultBracket_ && c == U')') {
            inResultBracket_ = false;  // closes on every pass, or the line end is read forever
        }

        // Outside a result bracket, ")" closes an arithmetic bracket and then acts as a space, so
        // it separates terms.
        if (c == U')' && !inResultBracket_) {
            c = U' ';
            bracketOpen_ = false;
        }
        // A "-" right after a high operator negates the next number instead of subtracting. For
        // "3*-2", the "-" sets negateNext_ and leaves previous_ at "*". Apply then combines 3 with
        // -2. Returning here keeps the "-" out of Separators.
        if (IsHighOperator(previous_) && c == U'-') {
            negateNext_ = true;
            return std::nullopt;
        }
        // A "(" directly before a digit or command starts a bracket: the totals are parked and
        // zeroed, so the bracket's contents add up from zero. RestoreBracket later adds the parked
        // totals back.
        if (!inResultBracket_ && previous_ == U'(' && (IsDigit(c) || c == U'<')) {
            savedTotal_ = runningTotal_;
            savedSubtotal_ = subtotal_;
            runningTotal_ = arith_.Zero();
            subtotal_ = arith_.Zero();
            termValue_ = arith_.Zero();
            bracketOpen_ = true;
            bracketPending_ = true;
        }

        // CommandCharacter takes c by reference; it may replace a space with the pending operator
        // before Separators sees it.
        if (inCommand_) {
            if (std::optional<std::u32string> closing = CommandCharacter(c)) return closing;
        } else if (!suppress_) {
            NumberCharacter(c);
        }

        // Every character that was not returned early updates the operator and minus state here,
        // including characters in commands and markers.
        Separators(c);
        return std::nullopt;
    }

    // The closing "}" and "|" arrive after Step has cleared inSubtotal_ and inTotal_. They
    // therefore reach the branches that write the fresh value. An opening "|" is written as
    // itself, because inTotal_ is already set.
    void Output(char32_t c) {
        if (inSubtotal_) {
            if (c == U'{' || !IsValueCharacter(c)) output_ += c;
        } else if (c == U'}') {
            // Each subtotal marker shows what was added since the previous one, because the
            // subtotal restarts after being written; the running total is not reset.
            Write(arith_.Format(subtotal_, decimalPlaces_));
            output_ += U'}';
            lastSubtotal_ = subtotal_;
            subtotal_ = arith_.Zero();
        } else if (inResultBracket_) {
            if (c == U')') {
                Write(arith_.Format(lastValue_, decimalPlaces_));
                output_ += U')';
                inResultBracket_ = false;
            } else if (c == U'(' || !IsValueCharacter(c)) {
                output_ += c;
            }
        } else if (inTotal_) {
            if (c == U'|' || !IsValueCharacter(c)) output_ += c;
        } else if (c == U'|') {
            Write(arith_.Format(runningTotal_, decimalPlaces_));
            output_ += U'|';
        } else {
            output_ += c;
        }
    }

    // Format yields ASCII text, which is widened before joining the output.
    void Write(const std::string& ascii) { output_ += platform::Widen(ascii); }

    // A character inside angle brackets; the closing text when the command
    // ends the evaluation.
    std::optional<std::u32string> CommandCharacter(char32_t& c) {
        // A "<" restarts the name and argument, so a "<" inside a command starts it over. A "-"
        // just before the "<" negates the recall of a memory location.
        if (c == U'<') {
            commandName_.clear();
            commandArgument_.clear();
            argumentStarted_ = false;
            if (previous_ == U'-') negateRecall_ = true;
            return std::nullopt;
        }
        if (c == U' ') argumentStarted_ = true;
        if (c == U'>') {
            inCommand_ = false;
            return RunCommand();
        }
        // Characters before the first space form the name.
        if (!argumentStarted_) {
            commandName_ += c;
        } else if (c == U' ') {
            // A space inside a command never separates terms.
            commandArgument_.clear();
            // Each later space discards the argument read so far, so only the last space-separated
            // word remains. "<a = 5>" and "<a 5>" both leave "5". The pending operator takes the
            // space's place, so Separators does not start a new term.
            c = pendingOperator_;
        } else {
            commandArgument_ += c;
        }
        return std::nullopt;
    }

    void NumberCharacter(char32_t c) {
        // A comma is taken only after the number has begun and is dropped, so "1,250" reads as
        // 1250.
        if (IsDigit(c) || c == U'.' || (c == U',' && !buffer_.empty())) {
            if (c != U',') buffer_ += static_cast<char>(c);
            // Only the first character after a "-" sees previous_ == '-', so the sign goes in
            // front once. In "5-3" the 3 becomes "-3", and the subtraction is an addition of -3.
            if (previous_ == U'-') buffer_.insert(buffer_.begin(), '-');
            // A number at the very end of the text has no following character to finish it.
            if (position_ + 1 == text_->size()) FinishNumber();
        } else if (!buffer_.empty()) {
            FinishNumber();
        }
    }

    void FinishNumber() {
        // A malformed buffer, such as "." or "1.2.3", is dropped without applying any value.
        if (IsDecimalNumber(buffer_)) {
            Apply(arith_.FromNumber(buffer_));
        }
        buffer_.clear();
    }

    void Separators(char32_t c) {
        // "-$" counts as "-", so in "-$5" the digit still picks up the minus.
        if (c == U'$' && previous_ == U'-') c = U'-';
        // A minus followed by a space switches to subtracting whole terms from the totals. The
        // next separator that is not itself such a minus ends it. For "- 5\r", the 5 is
        // subtracted, and then "\r" turns minus mode off.
        if (c == U' ' && previous_ == U'-') {
            minusMode_ = true;
        } else if (IsNewTermSeparator(c)) {
            minusMode_ = false;
        }
        if (IsHighOperator(c) || c == U'+' || c == U'-' || IsNewTermSeparator(c))
            pendingOperator_ = c;
        // A high operator after a blank applies to the whole running total. For a total of 10 and
        // " *3", Apply makes the total 30. Any other character after a blank resets the pending
        // operator to a plain space; 0 means nothing has been seen yet.
        if (IsWhitespace(previous_)) {
            if (IsHighOperator(pendingOperator_)) {
                applyToTotal_ = true;
            } else {
                // A bracket that has closed gets its parked totals back at the first break after
                // its ")".
                if (bracketPending_ && !bracketOpen_ && pendingOperator_ != 0) RestoreBracket();
                pendingOperator_ = U' ';
            }
        }
        previous_ = c;
    }

    void RestoreBracket() {
        runningTotal_ = arith_.Add(runningTotal_, savedTotal_);
        subtotal_ = arith_.Add(subtotal_, savedSubtotal_);
        bracketPending_ = false;
    }

    // lastValue_ keeps the value even when suppressed; inside a marker, a command's value reaches
    // a following ">( )" bracket but not the totals.
    void Apply(Value v) {
        lastValue_ = v;
        if (suppress_) v = arith_.Zero();
        // The starting value 0 is not a term separator either, so the first number goes through
        // Combine and comes back unchanged.
        if (!IsNewTermSeparator(pendingOperator_)) {
            // The term's earlier contribution comes out of the totals.
            if (applyToTotal_) {
                termValue_ = runningTotal_;
            } else {
                // The term's share is taken out with the opposite of the sign used to add it. Then
                // the combined value is added. For "3*4", the total goes 3, then 0, then 12.
                ChangeTotals(termValue_, minusMode_);
            }
            if (negateNext_) {
                v = arith_.Negate(v);
                negateNext_ = false;
            }
            // Kept for "<x @>" (the term before this number) and "<x #>" (this number).
            allButLast_ = termValue_;
            lastNumber_ = v;
            combined_ = true;
            v = Combine(termValue_, v);
            // Only the change is added: the old total 10 times 3 gives 30, and 30 - 10 = 20 is
            // added, giving 30. The subtotal is set to the old total before that addition, so it
            // becomes 30 as well.
            if (applyToTotal_) {
                v = arith_.Subtract(v, runningTotal_);
                subtotal_ = runningTotal_;
            }
        }
        if (pendingOperator_ != U' ') lastTerm_ = v;
        ChangeTotals(v, !minusMode_);
        // "<arraystart>" applies its own zero after turning recording on, so element 0 is always
        // that zero and the data starts at index 1.
        if (recording_) array_.push_back(v);
        termValue_ = applyToTotal_ ? runningTotal_ : v;
        buffer_.clear();
        applyToTotal_ = false;
        // Every Apply counts, command zeros included.
        ++count_;
    }

    // Adds v to the running total and the subtotal, or subtracts it; in
    // dollar mode only after a "$", which this uses up.
    void ChangeTotals(const Value& v, bool add) {
        // With dollar mode on, a value changes the totals only right after a "$". Each change,
        // including the removal of a term's earlier share, uses the "$" up.
        if (dollarMode_ && !dollarSeen_) return;
        if (add) {
            runningTotal_ = arith_.Add(runningTotal_, v);
            subtotal_ = arith_.Add(subtotal_, v);
        } else {
            runningTotal_ = arith_.Subtract(runningTotal_, v);
            subtotal_ = arith_.Subtract(subtotal_, v);
        }
        if (dollarMode_) dollarSeen_ = false;
    }

    Value Combine(const Value& term, const Value& v) {
        switch (pendingOperator_) {
            case U'/':
                return arith_.Divide(term, v);
            case U'*':
                return arith_.Multiply(term, v);
            // Both signs add, because a "-" is already part of the number or was applied by
            // negateNext_.
            case U'+':
            case U'-':
                return arith_.Add(term, v);
            case U'^':
                return arith_.Power(term, v);
            case U'\\':
                return arith_.IntegerQuotient(term, v);
            case U'&':
                return arith_.Remainder(term, v);
            // A plain space or other separator, or 0, gives the number itself.
            default:
                return v;
        }
    }

    // Repeat passes are left out, so a loop's commands are reported once.
    void Record(std::u32string entry) {
        if (!repeating_) usage_ += entry;
    }

    // The command just closed by ">". Applies its value, inserts its text,
    // or returns the closing text that ends the evaluation.
    std::optional<std::u32string> RunCommand() {
        const std::u32string name = AsciiLower(commandName_);
        const std::u32string argument = AsciiLower(commandArgument_);
        const std::u32string trimmed(Trim(argument));
        // A command with no space has no argument at all; "<pi>" and "<a>" take this path.
        if (!argumentStarted_) return RunWithoutArgument(name);

        if (name == U"dpp") {
            const std::string setting = platform::Narrow(trimmed);
            // Only a setting the formatter can use is kept for later
            // calculations; this one still fails at its next formatting.
            if (IsValidDecimalPlaces(setting)) host_.SetDecimalPlaces(setting);
            decimalPlaces_ = setting;
        }
        // Changes the places for the rest of this evaluation only; the host setting is left alone.
        if (name == U"dp") decimalPlaces_ = platform::Narrow(trimmed);
        if (name == U"tr") degrees_ = trimmed == U"d";
        if (name == U"dt") {
            // The raw argument keeps its case. Underscores stand for spaces, since a space would
            // discard the argument read so far.
            std::u32string format(commandArgument_);
            for (char32_t& ch : format) {
                if (ch == U'_') ch = U' ';
            }
            InsertDate(format);
            return std::nullopt;
        }
        // The narrative is typed through the host, and the empty closing text ends the evaluation.
        if (name == U"gdr") {
            host_.TypeText(VoyageNarrative(Trim(commandArgument_)));
            return std::u32string();
        }

        const std::optional<std::size_t> nameLetter = LetterIndex(name);
        // These store forms need a letter, except "=", which also resets the totals without one.
        // The command applies a zero, so it still counts as a term.
        if (trimmed == U"=" || trimmed == U"!" || trimmed == U"@" || trimmed == U"#" ||
            trimmed == U"+") {
            if (nameLetter) Record(U"<" + name + U" " + trimmed + U"> ");
            Store(nameLetter, trimmed[0]);
            Apply(arith_.Zero());
            return std::nullopt;
        }

        const std::optional<std::size_t> argumentLetter = LetterIndex(trimmed);
        const std::string narrow = platform::Narrow(trimmed);
        // Copies a memory location or a number into a letter, as in "<a b>" or "<a 5>". With any
        // other name, it applies a function to that value. "hex" ends the evaluation with its
        // digits.
        if (argumentLetter || decimal::IsNumber(narrow)) {
            const Value x = argumentLetter ? memory_[*argumentLetter] : arith_.FromArgument(narrow);
            if (nameLetter) {
                Record(U"<" + name + U" = " + trimmed + U"> ");
                memory_[*nameLetter] = x;
                Apply(arith_.Zero());
                return std::nullopt;
            }
            Record(U"<" + name + U" " + trimmed + U"> ");
            if (name == U"hex") return Hex(x);
            Apply(Function(name, x, argumentLetter));
            return std::nullopt;
        }

        if (name == U"trig") {
            Apply(Trig(trimmed));
        } else if (name == U"if") {
            Apply(If(trimmed));
        } else {
            // An unknown command with a non-numeric argument adds nothing but still counts as a
            // term.
            Apply(arith_.Zero());
        }
        return std::nullopt;
    }

    std::optional<std::u32string> RunWithoutArgument(const std::u32string& name) {
        // Recalls "a" to "z"; a "-<a>" recall is negated once.
        if (const std::optional<std::size_t> letter = LetterIndex(name)) {
            Record(U"<" + name + U"> ");
            Value v = memory_[*letter];
            if (negateRecall_) {
                v = NegatedRecall(v);
                negateRecall_ = false;
            }
            Apply(v);
            return std::nullopt;
        }
        if (name == U"dt") {
            InsertDate(U"");
            return std::nullopt;
        }
        Record(U"<" + name + U"> ");
        Apply(Named(name));
        return std::nullopt;
    }

    // The value of a command or constant without argument.
    Value Named(const std::u32string& name) {
        const Value zero = arith_.Zero();
        if (name == U"pi") return arith_.Pi();
        if (name == U"ex") return arith_.E();
        // The count command's own Apply has not happened yet. The minus one leaves out the zero
        // applied by "<new>". For "<new> 4 5 <count>", the count is 3 - 1 = 2.
        if (name == U"count") return arith_.FromDouble(static_cast<double>(count_ - 1));
        if (name == U"until") {
            Until();
            return zero;
        }
        if (name == U"new") {
            ResetTotals();
            count_ = 0;
            return zero;
        }
        if (name == U"don" || name == U"doff") {
            dollarMode_ = name == U"don";
            return zero;
        }
        if (name == U"arraystart") {
            array_.clear();
            arrayStarted_ = true;
            recording_ = true;
            ResetTotals();
            count_ = 0;
            return zero;
        }
        if (name == U"arrayend") {
            recording_ = false;
            // The totals were reset by "<arraystart>", so this is the sum of the recorded values
            // divided by their count. Median and stdev need this to have run.
            mean_ = arith_.Divide(runningTotal_, ElementCount());
            return zero;
        }
        if (name == U"arraycount") {
            // The totals are reset before the count is applied, so the count replaces them.
            ResetTotals();
            return ElementCount();
        }
        if (name == U"mean") return mean_;
        if (name == U"median") return Median();
        if (name == U"stdev") return StandardDeviation();
        // A unit name with a factor from ConversionFactor yields that factor; any other unknown
        // name yields zero.
        const std::string_view factor = ConversionFactor(platform::Narrow(name));
        if (!factor.empty()) return arith_.FromFactor(factor);
        return zero;
    }

    // A function of a value argument.
    Value Function(const std::u32string& name, const Value& x,
                   std::optional<std::size_t> argumentLetter) {
        const double d = arith_.ToDouble(x);
        // Gives the angle in radians as a double, converted first when degrees mode is on.
        const auto angle = [&] { return degrees_ ? arith_.DegreesToRadians(x) : d; };
        const auto inverse = [&](double radians, bool arccos) {
            return degrees_ ? arith_.RadiansToDegrees(radians, arccos) : arith_.FromDouble(radians);
        };
        if (name == U"sin") return arith_.FromDouble(std::sin(angle()));
        if (name == U"cos") return arith_.FromDouble(std::cos(angle()));
        if (name == U"tan") return arith_.FromDouble(std::tan(angle()));
        if (name == U"arctan") return inverse(std::atan(d), false);
        if (name == U"arcsin" || name == U"arccos") {
            // Written as a negated test so NaN is rejected too. Exactly ±1 is rejected, since the
            // root below would be zero.
            if (!(std::fabs(d) < 1)) throw CalculationError("Outside the domain");
            const double root = std::sqrt(1 - d * d);
            if (name == U"arcsin") return inverse(std::atan(d / root), false);
            // arccos d = pi/2 - arcsin d, and 2*atan(1) is pi/2. For d = 0, arcsin gives 0 and
            // arccos gives pi/2.
            return inverse(std::atan(-d / root) + 2 * std::atan(1.0), true);
        }
        if (name == U"ln") {
            if (!(d > 0)) throw CalculationError("Outside the domain");
            return arith_.FromDouble(std::log(d));
        }
        if (name == U"fac") return arith_.Factorial(x);
        if (name == U"timedil") {
            if (!(1 - d * d > 0)) throw CalculationError("Outside the domain");
            // For d = 0.6 this is 1 / sqrt(0.64) = 1.25.
            return arith_.FromDouble(1 / std::sqrt(1 - d * d));
        }
        if (name == U"hullspeed") {
            if (!(d >= 0)) throw CalculationError("Outside the domain");
            // For d = 100 this gives 1.34 * 10 = 13.4.
            return arith_.FromDouble(1.34 * std::sqrt(d));
        }
        if (name == U"array") {
            // Index 0 is the zero applied by "<arraystart>", so "<array 1>" is the first recorded
            // value.
            const int32_t index = ToInt32(std::floor(d));
            if (!arrayStarted_ || index < 0 || static_cast<std::size_t>(index) >= array_.size()) {
                throw CalculationError("No such array element");
            }
            return array_[static_cast<std::size_t>(index)];
        }
        if (name == U"repeat") {
            repeatCount_ = ToInt32(d);
            // position_ is the ">" of this command, so "<until>" resumes just after it.
            repeatPosition_ = position_;
            return arith_.Zero();
        }
        if (name == U"inc") {
            if (!argumentLetter) throw CalculationError("No such memory location");
            // Adds one to the location and resets the totals.
            memory_[*argumentLetter] = arith_.Add(memory_[*argumentLetter], arith_.FromNumber("1"));
            ResetTotals();
            return arith_.Zero();
        }
        return arith_.Zero();
    }

    // "<x =>" and the other store forms.
    void Store(std::optional<std::size_t> letter, char32_t form) {
        // "=" moves the running total into memory and starts the totals afresh.
        if (form == U'=') {
            if (letter) memory_[*letter] = runningTotal_;
            ResetTotals();
            return;
        }
        if (!letter) return;
        Value& location = memory_[*letter];
        switch (form) {
            case U'!':
                location = subtotalShownLast_ ? lastSubtotal_ : runningTotal_;
                break;
            case U'+':
                location = arith_.Add(location, lastTerm_);
                break;
            case U'#':
                location = lastNumber_;
                break;
            // Only "@" reaches here, given the forms RunCommand passes.
            default:
                location = allButLast_;
                break;
        }
    }

    Value NegatedRecall(const Value& v) {
        if constexpr (std::is_same_v<Value, std::string>) {
            // The ultra engine negates a recall through a double.
            return arith_.FromDouble(-arith_.ToDouble(v));
        } else {
            return arith_.Negate(v);
        }
    }

    void ResetTotals() {
        runningTotal_ = arith_.Zero();
        subtotal_ = arith_.Zero();
        termValue_ = arith_.Zero();
    }

    void Until() {
        if (repeatCount_ >= 2 && repeatPosition_) {
            // The loop body runs repeatCount_ times. With 3, the first two "<until>" jump back and
            // the third falls through with the count at 0. Only the first pass writes output.
            next_ = *repeatPosition_ + 1;
            repeating_ = true;
        } else {
            repeating_ = false;
            repeatPosition_.reset();
        }
        --repeatCount_;
    }

    // "<dt>": the rest of the line (the date written last time) is skipped
    // and the date written after the command. A command on the last line
    // skips to the end of the text.
    void InsertDate(std::u32string_view argument) {
        // Skipping up to the "\r" lets the line end itself be read normally; on the last line,
        // everything to the end is skipped.
        const std::size_t lineEnd = text_->find(U'\r', position_ + 1);
        next_ = lineEnd == std::u32string::npos ? text_->size() : lineEnd;
        if (!repeating_) {
            output_ += FormatDateTime(host_.Now(), DateCommandFormat(argument));
            // StrippedOutput uses this end to keep a date that ends the output.
            dateEnd_ = output_.size();
        }
    }

    std::optional<std::u32string> Hex(const Value& x) {
        // A negative value wraps to 32 bits, so -1 gives FFFFFFFF. 255 gives FF, and the do-while
        // gives "0" for zero.
        const auto bits = static_cast<uint32_t>(ToInt32(arith_.ToDouble(x)));
        static constexpr char32_t kDigits[] = U"0123456789ABCDEF";
        std::u32string hex;
        uint32_t rest = bits;
        do {
            hex.insert(hex.begin(), kDigits[rest % 16]);
            rest /= 16;
        } while (rest != 0);
        return hex;
    }

    // An operand of "trig" and "if": a number, a memory location, else 0.
    Value Operand(std::u32string_view part) {
        if (const std::optional<std::size_t> letter = LetterIndex(part)) return memory_[*letter];
        const std::string narrow = platform::Narrow(part);
        if (decimal::IsNumber(narrow)) return arith_.FromArgument(narrow);
        return arith_.Zero();
    }

    // Splits at every colon: "a:b:c" gives three parts and "a:" gives "a" and an empty part. The
    // check above guarantees at least two parts.
    static std::vector<std::u32string_view> Parts(std::u32string_view argument) {
        if (argument.find(U':') == std::u32string_view::npos) {
            throw CalculationError("A \":\" is missing");
        }
        std::vector<std::u32string_view> parts;
        while (true) {
            const std::size_t colon = argument.find(U':');
            parts.push_back(argument.substr(0, colon));
            if (colon == std::u32string_view::npos) break;
            argument.remove_prefix(colon + 1);
        }
        return parts;
    }

    Value Trig(std::u32string_view argument) {
        const std::vector<std::u32string_view> parts = Parts(argument);
        const double a = arith_.ToDouble(Operand(parts[0]));
        const double b = arith_.ToDouble(Operand(parts[1]));
        const double toRadians = 4 * std::atan(1.0) / 180;
        // With a = 30 and b = 90 this is sin 90 / sin 120, about 1.1547. The operands are always
        // taken in degrees, whatever "<tr>" set.
        return arith_.FromDouble(std::sin(b * toRadians) / std::sin((a + b) * toRadians));
    }

    Value If(std::u32string_view argument) {
        const std::vector<std::u32string_view> parts = Parts(argument);
        // The first two characters name the condition, and the rest is the operand compared with
        // the running total. "gr5:10" gives 10 when the total exceeds 5. An unknown condition
        // never holds.
        const std::u32string_view condition = parts[0].substr(0, 2);
        const int order = arith_.Compare(runningTotal_, Operand(parts[0].substr(condition.size())));
        const bool holds =
            (condition == U"eq" && order == 0) || (condition == U"ls" && order < 0) ||
            (condition == U"le" && order <= 0) || (condition == U"gr" && order > 0) ||
            (condition == U"ge" && order >= 0) || (condition == U"ne" && order != 0);
        const Value amount = Operand(parts[1]);
        // With a third part naming a letter, a true condition adds the amount to that memory
        // location and the command applies zero.
        if (parts.size() < 3) return holds ? amount : arith_.Zero();
        const std::optional<std::size_t> letter = LetterIndex(parts[2]);
        if (!letter) throw CalculationError("No such memory location");
        if (holds) memory_[*letter] = arith_.Add(memory_[*letter], amount);
        return arith_.Zero();
    }

    Value ElementCount() const {
        // Element 0 is the arraystart zero and is left out.
        const std::size_t n = array_.empty() ? 0 : array_.size() - 1;
        return arith_.FromDouble(static_cast<double>(n));
    }

    // Each element is ranked by counting smaller and larger values, with ties broken by index. For
    // 1 2 3 4, the element 3 has 2 below and 1 above, so even counts give the upper middle. It
    // takes quadratic time and gives zero for an empty array.
    Value Median() const {
        const std::size_t n = array_.empty() ? 0 : array_.size() - 1;
        for (std::size_t i = 1; i <= n; ++i) {
            std::size_t less = 0;
            std::size_t greater = 0;
            for (std::size_t j = 1; j <= n; ++j) {
                if (j == i) continue;
                const int order = arith_.Compare(array_[j], array_[i]);
                if (order < 0 || (order == 0 && j < i)) ++less;
                if (order > 0 || (order == 0 && j > i)) ++greater;
            }
            if (less == greater || less == greater + 1) return array_[i];
        }
        return arith_.Zero();
    }

    // A population deviation, dividing by n, around mean_ from "<arrayend>". For 2 and 4, the mean
    // is 3, the squares sum to 2, and sqrt(2/2) = 1.
    Value StandardDeviation() const {
        const std::size_t n = array_.empty() ? 0 : array_.size() - 1;
        if constexpr (std::is_same_v<Value, decimal::Decimal96>) {
            Value sum = arith_.Zero();
            for (std::size_t i = 1; i <= n; ++i) {
                const Value d = array_[i] - mean_;
                sum = sum + d * d;
            }
            const Value variance = sum / Value(static_cast<int64_t>(n));
            return arith_.FromDouble(std::sqrt(variance.ToDouble()));
        } else {
            const double mean = arith_.ToDouble(mean_);
            double sum = 0;
            for (std::size_t i = 1; i <= n; ++i) {
                const double d = arith_.ToDouble(array_[i]) - mean;
                sum += d * d;
            }
            if (n == 0) throw CalculationError("Division by zero");
            return arith_.FromDouble(std::sqrt(sum / static_cast<double>(n)));
        }
    }

    std::u32string EndOfText() {
        // A closed bracket at the very end still counts.
        if (bracketPending_ && !bracketOpen_) RestoreBracket();
        // The fresh total replaces the number that StrippedOutput removes from the end.
        const std::u32string total = platform::Widen(arith_.Format(runningTotal_, decimalPlaces_));
        const std::u32string stripped = StrippedOutput();
        host_.ShowInformation(UsageReport(usage_));
        return stripped + total;
    }

    std::u32string Finish(const std::u32string& closing) {
        const std::u32string stripped = StrippedOutput();
        // An early end shows no usage report; EndedEarly reports it.
        ended_ = true;
        return stripped + closing;
    }

    // The output without the number at its end. A date written on the last
    // line is not taken for one: the next evaluation skips it with the rest
    // of its line.
    std::u32string StrippedOutput() const {
        // When nothing is left after stripping, the evaluation fails, unless a date was written. A
        // stripped text shorter than the date's end has cut into the date, so the output up to the
        // date's end is kept instead.
        const std::optional<std::u32string> stripped = StripTrailingNumber(output_);
        if (dateEnd_ > 0 && (!stripped || stripped->size() < dateEnd_)) {
            return output_.substr(0, dateEnd_);
        }
        if (!stripped) throw CalculationError("Nothing left of the worksheet");
        return *stripped;
    }

  public:
    // Whether a command ended the evaluation early (no usage report).
    bool EndedEarly() const { return ended_; }

  private:
    Arithmetic& arith_;
    WorksheetHost& host_;
    std::string decimalPlaces_;
    // Points at Run's argument and is valid only during Run.
    const std::u32string* text_ = nullptr;
    std::size_t position_ = 0;
    // Where Run continues after the current character.
    std::size_t next_ = 0;

    Value runningTotal_;
    Value subtotal_;
    // The current term's share of the totals, taken out again when an operator combines it.
    Value termValue_;
    Value lastValue_;
    Value lastSubtotal_;
    Value lastNumber_;
    Value allButLast_;
    Value lastTerm_;
    // The totals parked while an arithmetic bracket is open.
    Value savedTotal_;
    Value savedSubtotal_;
    Value mean_;
    std::array<Value, 26> memory_;
    // Element 0 is the arraystart zero, and values from index 1 on are the data.
    std::vector<Value> array_;
    std::int64_t count_ = 0;

    char32_t pendingOperator_ = 0;  // 0: none met yet
    // The last character Separators saw; comment text and a negating "-" leave it unchanged.
    char32_t previous_ = 0;
    // ASCII digits of the number being read, with an optional leading "-".
    std::string buffer_;
    std::u32string commandName_;
    std::u32string commandArgument_;
    std::u32string output_;
    std::size_t dateEnd_ = 0;  // where the last date written ends in the output
    std::u32string usage_;

    bool degrees_ = false;
    bool dollarMode_ = false;
    bool dollarSeen_ = false;
    bool inComment_ = false;
    bool inSubtotal_ = false;
    bool inTotal_ = false;
    bool inResultBracket_ = false;
    bool inCommand_ = false;
    bool argumentStarted_ = false;
    // Set inside comments and markers: digits there are not read as numbers, and applied values
    // count as zero.
    bool suppress_ = false;
    bool subtotalShownLast_ = false;
    bool minusMode_ = false;
    bool negateNext_ = false;
    bool applyToTotal_ = false;
    bool bracketOpen_ = false;
    bool bracketPending_ = false;
    bool repeating_ = false;
    std::int64_t repeatCount_ = 0;
    // The position of the ">" of the last "<repeat>", or nothing once its loop has finished.
    std::optional<std::size_t> repeatPosition_;
    bool negateRecall_ = false;
    bool recording_ = false;
    bool arrayStarted_ = false;
    bool combined_ = false;
    bool ended_ = false;
};

}  // namespace worksheet::detail
