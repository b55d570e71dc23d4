/*
 * Runs a worksheet in one of three precisions. Each public entry point first lets
 * ReturnToWorkingMode take over, then prepares the text, then hands it to the Scan template with
 * its arithmetic. Scan applies Display Mode only when the scan ended normally, and on a throw it
 * reports whether values were already combined. High and ultra precision fall back to the standard
 * engine when their arithmetic says so, through WithoutWarnings so that warnings already shown are
 * not shown again. CalculateClipboard picks the engine from the markers in the text.
 */
#include "worksheet/Worksheet.h"

#include <cmath>
#include <exception>
#include <optional>

#include "decimal/NumberReader.h"
#include "worksheet/Arithmetic.h"
#include "worksheet/Preparation.h"
#include "worksheet/WorksheetScan.h"

namespace worksheet {
namespace {

// Forwards everything but warnings: an evaluation run again after a failed
// one does not show its warnings a second time.
class WithoutWarnings : public WorksheetHost {
  public:
    explicit WithoutWarnings(WorksheetHost& host) : host_(host) {}
    LocalDateTime Now() const override { return host_.Now(); }
    void ShowInformation(std::u32string_view text) override { host_.ShowInformation(text); }
    void ShowWarning(std::u32string_view) override {}
    void TypeText(std::u32string_view text) override { host_.TypeText(text); }
    std::string DecimalPlaces() const override { return host_.DecimalPlaces(); }
    void SetDecimalPlaces(const std::string& setting) override { host_.SetDecimalPlaces(setting); }

  private:
    WorksheetHost& host_;
};

// Preparation gives nothing when the text yields an empty result, and each engine then returns
// empty text.
std::optional<std::u32string> Prepare(std::u32string_view text, WorksheetHost& host) {
    return PrepareWorksheet(text,
                            [&host](std::u32string_view warning) { host.ShowWarning(warning); });
}

// A finished scan's result, with Display Mode applied at a normal end.
template <class Arithmetic>
std::u32string Scan(Arithmetic& arithmetic, const std::u32string& prepared, WorksheetHost& host,
                    DisplayModeState& display, std::string decimalPlaces, bool& combined) {
    detail::WorksheetScan<Arithmetic> scan(arithmetic, host, std::move(decimalPlaces));
    try {
        std::u32string result = scan.Run(prepared);
        if (scan.EndedEarly()) return result;
        return EnterDisplayModeIfRequested(display, std::move(result), host);
    } catch (...) {
        // Recorded before rethrowing so the caller can still choose between the overflow message
        // and empty text after the scan object is gone.
        combined = scan.Combined();
        throw;
    }
}

std::u32string EvaluatePrepared(const std::u32string& prepared, WorksheetHost& host,
                                DisplayModeState& display) {
    StandardArithmetic arithmetic;
    bool combined = false;
    try {
        return Scan(arithmetic, prepared, host, display, host.DecimalPlaces(), combined);
    } catch (const std::exception&) {
        return combined ? std::u32string(kOverflowMessage) : std::u32string();
    }
}

// The standard evaluation of a prepared text after a failure in another
// precision.
std::u32string FallBack(const std::u32string& prepared, WorksheetHost& host,
                        DisplayModeState& display) {
    WithoutWarnings quiet(host);
    return EvaluatePrepared(prepared, quiet, display);
}

}  // namespace

std::u32string EvaluateWorksheet(std::u32string_view text, WorksheetHost& host,
                                 DisplayModeState& display) {
    // When ReturnToWorkingMode yields a text, that text is returned and the worksheet is not
    // evaluated.
    if (std::optional<std::u32string> working = ReturnToWorkingMode(display, host)) return *working;
    const std::optional<std::u32string> prepared = Prepare(text, host);
    if (!prepared) return {};
    return EvaluatePrepared(*prepared, host, display);
}

std::u32string EvaluateWorksheetHP(std::u32string_view text, WorksheetHost& host,
                                   DisplayModeState& display) {
    if (std::optional<std::u32string> working = ReturnToWorkingMode(display, host)) return *working;
    const std::optional<std::u32string> prepared = Prepare(text, host);
    if (!prepared) return {};
    HighArithmetic arithmetic;
    bool combined = false;
    try {
        return Scan(arithmetic, *prepared, host, display, host.DecimalPlaces(), combined);
    } catch (const std::exception&) {
        // Only a fallback flagged by the arithmetic is retried in standard precision; any other
        // error propagates to the caller.
        if (arithmetic.FallsBack()) return FallBack(*prepared, host, display);
        throw;
    }
}

std::u32string EvaluateWorksheetUP(std::u32string_view text, int16_t& ultraDigits,
                                   WorksheetHost& host, DisplayModeState& display) {
    if (std::optional<std::u32string> working = ReturnToWorkingMode(display, host)) return *working;
    const std::optional<std::u32string> prepared = Prepare(text, host);
    if (!prepared) return {};
    UltraArithmetic arithmetic(ultraDigits);
    bool combined = false;
    try {
        // Ultra precision always scans with the "f" setting instead of the host's decimal places.
        return Scan(arithmetic, *prepared, host, display, "f", combined);
    } catch (const std::exception&) {
        if (arithmetic.FallsBack()) return FallBack(*prepared, host, display);
        return {};
    }
}

int16_t UltraDigitsOf(std::u32string_view text) {
    constexpr int16_t kDefault = 50;
    const std::size_t at = text.find(U"<up");
    // Only the first "<up" in the text is examined; it must be followed by a space and a digit,
    // and any other form gives 50.
    if (at == std::u32string_view::npos || at + 4 >= text.size()) return kDefault;
    if (text[at + 3] != U' ' || !IsDigit(text[at + 4])) return kDefault;
    double digits = 0;
    // Digits accumulate as a double so a long run cannot overflow, and the value is capped at
    // 32767, the int16_t maximum. Example: "<up 120>" gives 120.
    for (std::size_t i = at + 4; i < text.size() && IsDigit(text[i]); ++i) {
        digits = digits * 10 + static_cast<double>(text[i] - U'0');
    }
    return static_cast<int16_t>(std::min(digits, 32767.0));
}

std::u32string CalculateClipboard(std::u32string_view text, WorksheetHost& host,
                                  DisplayModeState& display) {
    if (text.find(U"<hp>") != std::u32string_view::npos) {
        try {
            // A throw from the high-precision path reruns the whole text in standard precision
            // with warnings suppressed, since the first attempt has already shown them.
            return EvaluateWorksheetHP(text, host, display);
        } catch (const std::exception&) {
            WithoutWarnings quiet(host);
            return EvaluateWorksheet(text, quiet, display);
        }
    }
    if (text.find(U"<up") != std::u32string_view::npos) {
        // The digit count lives only in this call, so whatever EvaluateWorksheetUP leaves in
        // ultraDigits is dropped.
        int16_t ultraDigits = UltraDigitsOf(text);
        return EvaluateWorksheetUP(text, ultraDigits, host, display);
    }
    return EvaluateWorksheet(text, host, display);
}

}  // namespace worksheet
