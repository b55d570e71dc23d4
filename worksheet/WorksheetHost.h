// The program around a worksheet evaluation: the clock, the panes the
// evaluation writes to, the typing of the voyage narrative and the setting it
// may change permanently. Tabulor implements it with its windows and the key
// player, tabulor-calc with the terminal, the tests with a recorder.
#pragma once

#include <string>
#include <string_view>

namespace worksheet {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
    int weekday = 6;  // 0 is Sunday
};

class WorksheetHost {
  public:
    virtual ~WorksheetHost() = default;

    virtual LocalDateTime Now() const = 0;
    // Replaces the information pane's text.
    virtual void ShowInformation(std::u32string_view text) = 0;
    // A warning message box; the evaluation goes on after it.
    virtual void ShowWarning(std::u32string_view text) = 0;
    // Types text into the user's document; line breaks are CR.
    virtual void TypeText(std::u32string_view text) = 0;
    // The permanent decimal-places setting ("$", "f" or a number of decimals).
    virtual std::string DecimalPlaces() const = 0;
    // Changes it and marks the settings as changed, so that they are saved.
    virtual void SetDecimalPlaces(const std::string& setting) = 0;
};

}  // namespace worksheet
