/*
 * Builds the "&Set" menu from one fixed table and carries out its commands on the settings and the
 * session. OptionsMenuItems gives each table row its caption (fixed, or worked out from the
 * settings), its check mark, its visibility through MenuItemVisible and its enabled state.
 * ApplyOption changes the settings and session for a chosen item and returns an OptionEffects
 * listing what the window still has to do. The protected-mode and pick-list-5 items only ask for
 * an access code there; their toggle is the separate ApplyAccessCodeOption. The remaining
 * functions read the customizing and sequence-number boxes and reject text that is not a plain
 * number in range.
 */
#include "monitor/OptionsMenu.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace monitor {
namespace {

// Customized space counts must lie in 1..kMostSpaces. The three point sizes belong to the font
// items; any other stored size counts as Large.
constexpr std::int32_t kMostSpaces = 100;
constexpr std::int32_t kSmallFont = 8;
constexpr std::int32_t kMediumFont = 10;
constexpr std::int32_t kLargeFont = 12;

// One static menu row: the OptionItem it stands for, the object name MenuItemVisible is asked
// about, its caption, the submenu title it sits under (empty at the top level), whether a
// separator comes before it, and whether it can carry a check mark.
struct ItemInfo {
    OptionItem item;
    const char* name;
    const char* caption;  // nullptr: worked out from the settings
    const char* submenu;
    bool separatorBefore;
    bool checkable;
};

// Submenu titles shared by several rows of the table.
constexpr const char* kVocabulary = "Short forms &used";
constexpr const char* kFontSize = "&Font size";

// "&Set" in menu order.
constexpr ItemInfo kItems[] = {
    {OptionItem::kPosition, "mnuPosition", nullptr, "", false, false},
    {OptionItem::kExpandOffOn, "mnuExpandOffOn", "Use Abbreviation Expander     F9", "", true,
     true},
    {OptionItem::kAltClip, "mnuAltClip", "Use Tabulor Only", "", false, true},
    {OptionItem::kLookAheadOffOn, "mnuLookAheadOffOn", "Look ahead for short forms", "", true,
     true},
    {OptionItem::kAutoCaps, "mnuAutoCaps", "Start Sentences with a Capital Letter", "", false,
     true},
    {OptionItem::kAllLowerCase, "mnuAllLowerCase", "all expansions in lower case", "", false, true},
    {OptionItem::kTagOnOff, "mnuTagOnOff", "Activate short forms of words you type", "", false,
     true},
    {OptionItem::kUseNone, "mnuUseNone", "Only &activated short forms", kVocabulary, false, true},
    {OptionItem::kOneLetter, "mnuOneLetter", "Short forms of &1 letter and activated ones",
     kVocabulary, false, true},
    {OptionItem::kTwoLetters, "mnuTwoLetters", "Short forms of up to &2 letters and activated ones",
     kVocabulary, false, true},
    {OptionItem::kThreeLetters, "mnuThreeLetters",
     "Short forms of up to &3 letters and activated ones", kVocabulary, false, true},
    {OptionItem::kFourLetters, "mnuFourLetters",
     "Short forms of up to &4 letters and activated ones", kVocabulary, false, true},
    {OptionItem::kFiveLetters, "mnuFiveLetters",
     "Short forms of up to &5 letters and activated ones", kVocabulary, false, true},
    {OptionItem::kSixLetters, "mnuSixLetters", "Short forms of up to &6 letters and activated ones",
     kVocabulary, false, true},
    {OptionItem::kSevenLetters, "mnuSevenLetters",
     "Short forms of up to &7 letters and activated ones", kVocabulary, false, true},
    {OptionItem::kAllForms, "mnuAllForms", "A&ll short forms", kVocabulary, false, true},
    {OptionItem::kActiveOnlyDisp, "mnuActiveOnlyDisp", "Show only active forms in a - z lists", "",
     false, true},
    {OptionItem::kHighlightDisp, "mnuHighlightDisp", "Display expansions in p&lace", "", true,
     true},
    {OptionItem::kDispPanel, "mnuDispPanel", "Display expansions in the display pa&nel", "", false,
     true},
    {OptionItem::kNoDisp, "mnuNoDisp", "No display of expansions", "", false, true},
    {OptionItem::kVisibility, "mnuVisibility", "Display panel always &visible", "", false, true},
    {OptionItem::kDispStatsTyping, "mnuDispStatsTyping", nullptr, "", true, true},
    {OptionItem::kDispStatsEnd, "mnuDispStatsEnd", nullptr, "", false, true},
    {OptionItem::kStartMin, "mnuStartMin", "Start Tabulor in Pick List Mode", "", true, true},
    {OptionItem::kTipOfDay, "mnuTipOfDay", "Show &Tip Of Day", "", false, true},
    {OptionItem::kCtrlSpace, "mnuCtrlSpace", "Spaces for Ctrl + Space and Ctrl + \"...", "", true,
     false},
    {OptionItem::kSmall, "mnuSmall", "&Small", kFontSize, false, true},
    {OptionItem::kMedium, "mnuMedium", "&Medium", kFontSize, false, true},
    {OptionItem::kLarge, "mnuLarge", "&Large", kFontSize, false, true},
    {OptionItem::kReturnDefPos, "mnuReturnDefPos", "Return to default position and size", "", true,
     false},
    {OptionItem::kReturnStartup, "mnuReturnStartup", "Return to start-up position and size", "",
     false, false},
    {OptionItem::kArrows, "mnuArrows", "&Arrow keys move the mouse pointer", "", false, true},
    {OptionItem::kProtect, "mnuProtect", "Use &Protected Mode", "", true, true},
    {OptionItem::kPWReq5, "mnuPWReq5", "&Require Password on Pick List 5", "", false, true},
};

// The vocabulary level each vocabulary item sets.
std::optional<std::int32_t> VocabularyLevelOf(OptionItem item) {
    // Every non-vocabulary item gives nullopt, which is how Checked and ApplyOption pick out the
    // vocabulary group. For the letter items, the level is the item's distance from kUseNone in
    // the enum; kAllForms jumps to 9.
    switch (item) {
        case OptionItem::kUseNone:
            return 0;
        case OptionItem::kOneLetter:
        case OptionItem::kTwoLetters:
        case OptionItem::kThreeLetters:
        case OptionItem::kFourLetters:
        case OptionItem::kFiveLetters:
        case OptionItem::kSixLetters:
        case OptionItem::kSevenLetters:
            return static_cast<std::int32_t>(item) -
                   static_cast<std::int32_t>(OptionItem::kUseNone);
        case OptionItem::kAllForms:
            return 9;
        default:
            return std::nullopt;
    }
}

// Captions that change with the settings; "&&" shows one ampersand, while a single "&" marks the
// access key. Fixed-caption items get an empty string, but OptionsMenuItems asks only for rows
// whose table caption is null.
std::string ComputedCaption(OptionItem item, const Settings& settings) {
    switch (item) {
        case OptionItem::kPosition:
            return settings.expanderEnabled ? "Your Typing Speed && Other Stats"
                                            : "Your Typing Speed so far this session";
        case OptionItem::kDispStatsTyping:
            return settings.statsWhileTyping ? "Statistics while &typing now On, turn OFF"
                                             : "Statistics while &typing now Off, turn ON";
        case OptionItem::kDispStatsEnd:
            return settings.statsAtClose ? "Statistics at &close now On, turn OFF"
                                         : "Statistics at &close now Off, turn On";
        default:
            return {};
    }
}

// A vocabulary item is checked when the stored level equals its own, so a stored level with no
// matching item checks none. kNoDisp is checked exactly when neither display mode is on. kLarge is
// checked for any size other than 8 and 10, so one font item is always checked. kArrows and
// kPWReq5 read the session, not the settings.
bool Checked(OptionItem item, const Settings& settings, const Session& session) {
    if (const auto level = VocabularyLevelOf(item)) return settings.vocabularyLevel == *level;
    switch (item) {
        case OptionItem::kExpandOffOn:
            return settings.expanderEnabled;
        case OptionItem::kAltClip:
            return settings.useWorksheetOnly;
        case OptionItem::kLookAheadOffOn:
            return settings.lookAhead;
        case OptionItem::kAutoCaps:
            return settings.startWithCapital;
        case OptionItem::kAllLowerCase:
            return settings.allLowerCase;
        case OptionItem::kTagOnOff:
            return settings.activateUsedForms;
        case OptionItem::kActiveOnlyDisp:
            return settings.showOnlyActiveForms;
        case OptionItem::kHighlightDisp:
            return settings.displayInPlace;
        case OptionItem::kDispPanel:
            return settings.useDisplayPanel;
        case OptionItem::kNoDisp:
            return !settings.displayInPlace && !settings.useDisplayPanel;
        case OptionItem::kVisibility:
            return !settings.panelOnlyWhenNeeded;
        case OptionItem::kDispStatsTyping:
            return settings.statsWhileTyping;
        case OptionItem::kDispStatsEnd:
            return settings.statsAtClose;
        case OptionItem::kStartMin:
            return settings.startInPickListMode;
        case OptionItem::kTipOfDay:
            return settings.showTipOfDay;
        case OptionItem::kSmall:
            return settings.fontSize == kSmallFont;
        case OptionItem::kMedium:
            return settings.fontSize == kMediumFont;
        case OptionItem::kLarge:
            return settings.fontSize != kSmallFont && settings.fontSize != kMediumFont;
        case OptionItem::kArrows:
            return session.arrowKeysMoveMouse;
        case OptionItem::kProtect:
            return settings.protectedMode;
        case OptionItem::kPWReq5:
            return session.requirePasswordOnPickList5;
        default:
            return false;
    }
}

void MarkChanged(Session& session) {
    session.settingsChanged = true;
}

// While the layout comes from the command line, changes made through these items leave
// settingsChanged as it was.
void MarkChangedUnlessCommandLine(Session& session) {
    if (!session.commandLineLayout) session.settingsChanged = true;
}

// A number as a user types it: optional spaces and sign, digits with an
// optional fraction, an optional exponent.
std::optional<double> ReadNumber(std::u32string_view text) {
    // Any character above ASCII rejects the text, and only spaces and tabs are trimmed. The
    // mantissa needs a digit on one side of the point, an "e" must be followed by digits, and
    // anything left over rejects. Examples: " -12.5e1 " gives -125, ".5" gives 0.5, and ".", "1e"
    // and "3x" give nullopt.
    std::string ascii;
    for (char32_t c : text) {
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    const auto first = ascii.find_first_not_of(" \t");
    // Empty or all-blank text holds no number.
    if (first == std::string::npos) return std::nullopt;
    const auto last = ascii.find_last_not_of(" \t");
    const std::string trimmed = ascii.substr(first, last - first + 1);
    std::size_t i = 0;
    // trimmed is not empty here, so its first character can be read for a sign.
    if (trimmed[i] == '+' || trimmed[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i])) != 0) {
        ++i;
        ++digits;
    }
    if (i < trimmed.size() && trimmed[i] == '.') {
        ++i;
        while (i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i])) != 0) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        ++i;
        if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i])) != 0) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != trimmed.size()) return std::nullopt;
    // The checks above leave only text that strtod reads in full.
    return std::strtod(trimmed.c_str(), nullptr);
}

}  // namespace

// Only expanderRunning comes from the session; the other three flags are stored settings.
LayoutFlags FlagsOf(const Settings& settings, const Session& session) {
    return {session.expanderRunning, settings.expanderEnabled, settings.useWorksheetOnly,
            settings.panelOnlyWhenNeeded};
}

// One entry per table row, in table order, so separators and submenus come out as the table lists
// them.
std::vector<OptionMenuItem> OptionsMenuItems(const Settings& settings, const Session& session) {
    const LayoutFlags flags = FlagsOf(settings, session);
    std::vector<OptionMenuItem> items;
    items.reserve(std::size(kItems));
    for (const ItemInfo& info : kItems) {
        OptionMenuItem item{info.item,     info.name, {}, info.submenu, info.separatorBefore,
                            info.checkable};
        item.caption =
            info.caption != nullptr ? info.caption : ComputedCaption(info.item, settings);
        // A row that cannot carry a check mark is never checked, whatever Checked would say.
        item.checked = info.checkable && Checked(info.item, settings, session);
        item.visible = MenuItemVisible(item.name, flags);
        // Only kVisibility can be disabled, and only while the display panel is off; every other
        // item is always enabled.
        item.enabled = info.item != OptionItem::kVisibility || settings.useDisplayPanel;
        items.push_back(std::move(item));
    }
    return items;
}

OptionEffects ApplyOption(OptionItem item, Settings& settings, Session& session,
                          const OptionContext& context) {
    OptionEffects effects;
    // Vocabulary items return before the switch: they store the level, always mark settings
    // changed, and ask for the short-form list to be redrawn.
    if (const auto level = VocabularyLevelOf(item)) {
        settings.vocabularyLevel = *level;
        MarkChanged(session);
        effects.refreshShortFormList = true;
        return effects;
    }
    switch (item) {
        case OptionItem::kPosition:
            effects.showStatistics = true;
            break;
        case OptionItem::kExpandOffOn:
            // Running and enabled are switched together. Both directions relayout, append the
            // introduction, hide the pick list and record that the menu did it; settingsChanged is
            // not touched.
            if (session.expanderRunning) {
                session.expanderRunning = false;
                settings.expanderEnabled = false;
                // The introduction button's toggle followed by the append
                // below would show the introduction twice: the pane shows it
                // once, from a clean start.
                effects.emptyDisplay = true;
            } else {
                session.expanderRunning = true;
                settings.expanderEnabled = true;
                effects.emptyPanelText = true;
                effects.forgetLetterPresses = true;
            }
            effects.relayout = true;
            effects.appendIntroduction = true;
            effects.hidePickList = true;
            session.expanderSwitchedByMenu = true;
            break;
        case OptionItem::kAltClip:
            // Turning worksheet mode on stops and disables the expander; turning it off leaves the
            // expander off. Neither direction marks settings changed.
            settings.useWorksheetOnly = !settings.useWorksheetOnly;
            if (settings.useWorksheetOnly) {
                session.expanderRunning = false;
                settings.expanderEnabled = false;
            }
            effects.relayout = true;
            effects.emptyDisplay = true;
            effects.appendIntroduction = true;
            break;
        case OptionItem::kLookAheadOffOn:
            settings.lookAhead = !settings.lookAhead;
            MarkChangedUnlessCommandLine(session);
            // Switching look-ahead also drops the letters typed so far.
            effects.forgetLetterPresses = true;
            break;
        // Look-ahead, capitals, lower case and both statistics items mark settings changed only
        // outside a command-line layout. Pick-list start, tip of day, activating used forms, panel
        // visibility, active-only lists and font size always mark them.
        case OptionItem::kAutoCaps:
            settings.startWithCapital = !settings.startWithCapital;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kAllLowerCase:
            settings.allLowerCase = !settings.allLowerCase;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kDispStatsTyping:
            settings.statsWhileTyping = !settings.statsWhileTyping;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kDispStatsEnd:
            settings.statsAtClose = !settings.statsAtClose;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kStartMin:
            settings.startInPickListMode = !settings.startInPickListMode;
            MarkChanged(session);
            break;
        case OptionItem::kTipOfDay:
            settings.showTipOfDay = !settings.showTipOfDay;
            MarkChanged(session);
            break;
        case OptionItem::kTagOnOff:
            settings.activateUsedForms = !settings.activateUsedForms;
            MarkChanged(session);
            break;
        case OptionItem::kHighlightDisp:
            // In-place display and the display panel exclude each other: switching one on switches
            // the other off. Switching in-place off leaves the panel setting and its window as
            // they were, which can leave both off so that kNoDisp shows checked.
            settings.displayInPlace = !settings.displayInPlace;
            if (settings.displayInPlace) {
                settings.useDisplayPanel = false;
                effects.panel = PanelChange::kHide;
            }
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kDispPanel:
            settings.useDisplayPanel = !settings.useDisplayPanel;
            if (settings.useDisplayPanel) {
                settings.displayInPlace = false;
                effects.panel = PanelChange::kShow;
            } else {
                effects.panel = PanelChange::kHide;
            }
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kNoDisp:
            settings.displayInPlace = false;
            settings.useDisplayPanel = false;
            effects.panel = PanelChange::kHide;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kVisibility:
            settings.panelOnlyWhenNeeded = !settings.panelOnlyWhenNeeded;
            // Only switching "always visible" on asks for the panel to show; switching it off
            // requests no panel change.
            if (!settings.panelOnlyWhenNeeded) effects.panel = PanelChange::kShow;
            MarkChanged(session);
            break;
        case OptionItem::kActiveOnlyDisp:
            settings.showOnlyActiveForms = !settings.showOnlyActiveForms;
            MarkChanged(session);
            effects.refreshShortFormList = true;
            break;
        case OptionItem::kSmall:
        case OptionItem::kMedium:
        case OptionItem::kLarge:
            // Each font item stores its fixed size, so choosing Large when the stored size is 14
            // sets it to 12.
            settings.fontSize = item == OptionItem::kSmall    ? kSmallFont
                                : item == OptionItem::kMedium ? kMediumFont
                                                              : kLargeFont;
            MarkChanged(session);
            effects.applyFontSize = true;
            break;
        case OptionItem::kReturnDefPos:
            // The window is asked to move to the default layout for this screen width, or below to
            // the layout recorded at start-up in the session.
            effects.moveWindow = DefaultWindowLayout(context.screenWidthTwips);
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kReturnStartup:
            effects.moveWindow = session.startupLayout;
            MarkChangedUnlessCommandLine(session);
            break;
        case OptionItem::kArrows:
            // The arrow-key choice lives only in the session and never marks settings changed.
            session.arrowKeysMoveMouse = !session.arrowKeysMoveMouse;
            break;
        case OptionItem::kCtrlSpace:
            // Only opens the dialog; its two boxes come back through ApplyCustomizing.
            effects.openCustomizing = true;
            break;
        case OptionItem::kProtect:
        case OptionItem::kPWReq5:
            // Nothing is toggled here; these two items change only through ApplyAccessCodeOption.
            effects.askAccessCode = true;
            break;
        default:
            break;
    }
    return effects;
}

void ApplyAccessCodeOption(OptionItem item, Settings& settings, Session& session) {
    // Any other item is ignored. kProtect flips a stored setting and kPWReq5 a session flag, and
    // neither marks settings changed.
    if (item == OptionItem::kProtect) {
        settings.protectedMode = !settings.protectedMode;
    } else if (item == OptionItem::kPWReq5) {
        session.requirePasswordOnPickList5 = !session.requirePasswordOnPickList5;
    }
}

bool ShowsShortFormList(std::u32string_view displayText) {
    // True when the display text begins with an ASCII digit; empty text gives false.
    return !displayText.empty() && displayText.front() >= U'0' && displayText.front() <= U'9';
}

std::int32_t CustomizedSpaces(std::u32string_view box) {
    const std::optional<double> number = ReadNumber(box);
    if (!number) return 0;
    // The number is truncated toward zero and must then lie in 1..kMostSpaces; everything else,
    // unreadable text included, gives 0. Examples: "3.9" gives 3, "0.7" and "-0.5" give 0, "100"
    // gives 100, and "101" gives 0.
    const double whole = std::trunc(*number);
    if (whole < 1 || whole > kMostSpaces) return 0;
    return static_cast<std::int32_t>(whole);
}

void ApplyCustomizing(std::u32string_view ctrlSpaceBox, std::u32string_view ctrlQuoteBox,
                      Settings& settings, Session& session) {
    const std::int32_t space = CustomizedSpaces(ctrlSpaceBox);
    const std::int32_t quote = CustomizedSpaces(ctrlQuoteBox);
    // The change is detected before storing. Both values are then stored even when invalid (0).
    // Example: stored 5 and 2 with boxes "5" and "x" stores 5 and 0 and, outside a command-line
    // layout, marks the settings and short forms changed.
    const bool changed = space != settings.ctrlSpaceSpaces || quote != settings.ctrlQuoteSpaces;
    settings.ctrlSpaceSpaces = space;
    settings.ctrlQuoteSpaces = quote;
    if (changed && !session.commandLineLayout) {
        session.settingsChanged = true;
        session.shortFormsChanged = true;
    }
}

std::optional<std::int16_t> EnteredSequenceNumber(std::u32string_view box) {
    // Only spaces are trimmed. What remains must be 1 to 5 ASCII digits with no sign, so the value
    // is at most 99999 and fits the 32-bit accumulator before the INT16_MAX check. Examples: " 007
    // " gives 7, "32767" is accepted, and "32768", "123456" and "-1" give nullopt.
    while (!box.empty() && box.front() == U' ')
        box.remove_prefix(1);
    while (!box.empty() && box.back() == U' ')
        box.remove_suffix(1);
    if (box.empty() || box.size() > 5) return std::nullopt;
    std::int32_t value = 0;
    for (char32_t c : box) {
        if (c < U'0' || c > U'9') return std::nullopt;
        value = value * 10 + static_cast<std::int32_t>(c - U'0');
    }
    if (value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace monitor
