// Tabulor around a worksheet evaluation: the local clock, the main window's
// information pane and warning box, the key player for text the evaluation
// types into the document, and the permanent decimal places of the settings.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "monitor/KeyPlayer.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "worksheet/WorksheetHost.h"

namespace monitor {

// Where the evaluation's messages go. Empty ones are dropped.
struct WorksheetPanes {
    // Replaces the information pane's text (txtDisplay).
    std::function<void(std::u32string_view)> showInformation;
    // A warning message box; returns when the user has closed it.
    std::function<void(std::u32string_view)> showWarning;
};

class TabulorWorksheetHost final : public worksheet::WorksheetHost {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Without a clock the system clock is read.
    TabulorWorksheetHost(KeyPlayer& player, Settings& settings, Session& session,
                         WorksheetPanes panes, Clock clock = {});

    // The clock's time in the local time zone.
    worksheet::LocalDateTime Now() const override;
    void ShowInformation(std::u32string_view text) override;
    void ShowWarning(std::u32string_view text) override;
    // Types into the target window. Every line break (CR, LF or CR LF) is
    // typed as one Enter.
    void TypeText(std::u32string_view text) override;
    std::string DecimalPlaces() const override;
    void SetDecimalPlaces(const std::string& setting) override;

  private:
    KeyPlayer& player_;
    Settings& settings_;
    Session& session_;
    WorksheetPanes panes_;
    Clock clock_;
};

}  // namespace monitor
