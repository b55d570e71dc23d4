// A worksheet host for tests: a fixed clock, and a record of everything an
// evaluation showed, typed or changed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCodec.h"
#include "worksheet/WorksheetHost.h"

namespace worksheet {

class RecordingHost : public WorksheetHost {
  public:
    LocalDateTime now{2026, 12, 13, 14, 5, 9, 0};
    std::string decimalPlaces = "$";
    int decimalPlacesChanges = 0;
    std::u32string information;
    std::vector<std::u32string> warnings;
    std::u32string typed;

    LocalDateTime Now() const override { return now; }
    void ShowInformation(std::u32string_view text) override { information = text; }
    void ShowWarning(std::u32string_view text) override { warnings.emplace_back(text); }
    void TypeText(std::u32string_view text) override { typed += text; }
    std::string DecimalPlaces() const override { return decimalPlaces; }
    void SetDecimalPlaces(const std::string& setting) override {
        decimalPlaces = setting;
        ++decimalPlacesChanges;
    }
};

// UTF-8 test text with "\n" line ends as the engines take it, and back.
inline std::u32string In(std::string_view text) {
    return platform::ToCrLf(platform::FromUtf8(text));
}
inline std::string Out(std::u32string_view text) {
    return platform::ToUtf8(platform::ToLf(text));
}

}  // namespace worksheet
