// The option menu "&Set" of the main window as data: each item's caption,
// check mark, visibility and state, and what choosing it does to the settings
// and the session. The window builds its menu from this and carries out the
// returned effects; nothing here knows about Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/MainWindowLayout.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"

namespace monitor {

enum class OptionItem : std::uint8_t {
    kPosition,
    kExpandOffOn,
    kAltClip,
    kLookAheadOffOn,
    kAutoCaps,
    kAllLowerCase,
    kTagOnOff,
    kUseNone,
    kOneLetter,
    kTwoLetters,
    kThreeLetters,
    kFourLetters,
    kFiveLetters,
    kSixLetters,
    kSevenLetters,
    kAllForms,
    kActiveOnlyDisp,
    kHighlightDisp,
    kDispPanel,
    kNoDisp,
    kVisibility,
    kDispStatsTyping,
    kDispStatsEnd,
    kStartMin,
    kTipOfDay,
    kCtrlSpace,
    kSmall,
    kMedium,
    kLarge,
    kReturnDefPos,
    kReturnStartup,
    kArrows,
    kProtect,
    kPWReq5,
};

// One item as the menu shows it now.
struct OptionMenuItem {
    OptionItem item;
    std::string name;     // mnuXxx
    std::string caption;  // "&" marks the access key, "&&" is a plain "&"
    std::string submenu;  // empty: directly in "&Set"
    bool separatorBefore = false;
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};

// The flags the layouts and the menu read.
LayoutFlags FlagsOf(const Settings& settings, const Session& session);

// Every item of "&Set" in menu order, with captions and check marks worked out
// from the settings and the session.
std::vector<OptionMenuItem> OptionsMenuItems(const Settings& settings, const Session& session);

// What the screen looks like to the handlers.
struct OptionContext {
    std::int32_t screenWidthTwips = 0;
};

enum class PanelChange : std::uint8_t { kNone, kShow, kHide };

// What the window does after an option handler, in this order.
struct OptionEffects {
    bool emptyPanelText = false;
    bool forgetLetterPresses = false;
    PanelChange panel = PanelChange::kNone;
    bool relayout = false;  // resize, buttons and menus, worksheet mode
    bool emptyDisplay = false;
    bool appendIntroduction = false;
    bool hidePickList = false;
    bool refreshShortFormList = false;  // only when the display shows one
    bool applyFontSize = false;
    std::optional<WindowLayout> moveWindow;
    bool showStatistics = false;  // the "Tabulor Log" box
    bool openCustomizing = false;
    bool askAccessCode = false;  // then ApplyAccessCodeOption when it was right

    bool operator==(const OptionEffects&) const = default;
};

// The handler of an item. mnuProtect and mnuPWReq5 change nothing here: they
// ask for the access code first.
OptionEffects ApplyOption(OptionItem item, Settings& settings, Session& session,
                          const OptionContext& context);

// mnuProtect or mnuPWReq5 after the right access code: toggles the setting.
// The short forms are then saved with the settings at once.
void ApplyAccessCodeOption(OptionItem item, Settings& settings, Session& session);

// A short-form list is on show when the display text begins with a digit.
bool ShowsShortFormList(std::u32string_view displayText);

// The customising window's "&OK": each box's number, its integer part, kept
// when it is 1 to 100 and 0 otherwise; a change marks the settings and the
// short forms changed unless the layout came from the command line.
void ApplyCustomizing(std::u32string_view ctrlSpaceBox, std::u32string_view ctrlQuoteBox,
                      Settings& settings, Session& session);
// The value one box gives.
std::int32_t CustomizedSpaces(std::u32string_view box);

// The initial-number window: the sequence number its box holds, or nothing
// when the box does not hold a whole number from 0 to 32767.
std::optional<std::int16_t> EnteredSequenceNumber(std::u32string_view box);

}  // namespace monitor
