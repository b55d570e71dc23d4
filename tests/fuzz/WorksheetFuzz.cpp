// Feeds arbitrary text to the three worksheet engines and the display form.
// A crash, hang or sanitizer report is a fault; every text has a result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextCodec.h"
#include "worksheet/DisplayMode.h"
#include "worksheet/Worksheet.h"

namespace {

// Gives the engines fixed answers and drops their messages and typed text, so the same input
// always takes the same path.
class QuietHost : public worksheet::WorksheetHost {
  public:
    // A fixed time, so results never depend on the clock.
    worksheet::LocalDateTime Now() const override { return {2026, 12, 13, 14, 5, 9, 0}; }
    void ShowInformation(std::u32string_view) override {}
    void ShowWarning(std::u32string_view) override {}
    void TypeText(std::u32string_view) override {}
    std::string DecimalPlaces() const override { return decimalPlaces_; }
    void SetDecimalPlaces(const std::string& setting) override { decimalPlaces_ = setting; }

  private:
    // Starts as "$"; SetDecimalPlaces replaces it, and later DecimalPlaces calls in the same run
    // see the new value.
    std::string decimalPlaces_ = "$";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The first byte is the selector, so an input needs at least one byte.
    if (size == 0) return 0;
    const std::u32string text = platform::ToCrLf(
        platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
    QuietHost host;
    worksheet::DisplayModeState display;
    // Bit 0 and data[0] % 4 share that byte, so cases 0 and 2 always run with displayRequested
    // false and cases 1 and 3 with it true.
    display.displayRequested = (data[0] & 1) != 0;
    switch (data[0] % 4) {
        case 0:
            worksheet::CalculateClipboard(text, host, display);
            break;
        case 1:
            // Only the HP engine may end in an exception; the other branches must return normally.
            try {
                worksheet::EvaluateWorksheetHP(text, host, display);
            } catch (const std::exception&) {
            }
            break;
        case 2: {
            // Here data[0] % 4 is 2, so figures is only ever 2, 6, 10, ... 62.
            int16_t figures = static_cast<int16_t>(data[0] % 64);
            worksheet::EvaluateWorksheetUP(text, figures, host, display);
            break;
        }
        default:
            worksheet::DisplayTransform(text);
            break;
    }
    return 0;
}
