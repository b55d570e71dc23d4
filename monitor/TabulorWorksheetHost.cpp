#include "monitor/TabulorWorksheetHost.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/TextCodec.h"

namespace monitor {

TabulorWorksheetHost::TabulorWorksheetHost(KeyPlayer& player, Settings& settings, Session& session,
                                           WorksheetPanes panes, Clock clock)
    : player_(player),
      settings_(settings),
      session_(session),
      panes_(std::move(panes)),
      clock_(std::move(clock)) {}

worksheet::LocalDateTime TabulorWorksheetHost::Now() const {
    const std::chrono::system_clock::time_point now =
        clock_ ? clock_() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    worksheet::LocalDateTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = std::min(local.tm_sec, 59);  // a leap second counts as the one before
    time.weekday = local.tm_wday;
    return time;
}

void TabulorWorksheetHost::ShowInformation(std::u32string_view text) {
    if (panes_.showInformation) panes_.showInformation(text);
}

void TabulorWorksheetHost::ShowWarning(std::u32string_view text) {
    if (panes_.showWarning) panes_.showWarning(text);
}

// The key player types a CR as Enter and skips every LF, and brace codes
// such as "{N1}" would arrive as text: the evaluation has switched literal
// braces on by now. So each line break becomes CR LF here.
void TabulorWorksheetHost::TypeText(std::u32string_view text) {
    // A warning box shown earlier in the evaluation may have taken the focus.
    player_.ActivateTargetWindow();
    player_.SendKeySequence(platform::ToCrLf(text));
}

std::string TabulorWorksheetHost::DecimalPlaces() const {
    return settings_.worksheetNumberFormat;
}

void TabulorWorksheetHost::SetDecimalPlaces(const std::string& setting) {
    settings_.worksheetNumberFormat = setting;
    session_.settingsChanged = true;
}

}  // namespace monitor
