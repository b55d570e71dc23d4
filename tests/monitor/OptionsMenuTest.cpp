// The option menu as data: every item's toggle, check mark and caption, which
// changes mark the settings changed, the display choices that exclude each
// other, the window positions, and the customising and initial-number rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "monitor/OptionsMenu.h"

namespace monitor {
namespace {

// Linear search by name. On a miss, ADD_FAILURE records a non-fatal failure and a static default
// item is returned, so the caller gets a valid reference and the test runs on.
const OptionMenuItem& Find(const std::vector<OptionMenuItem>& items, const std::string& name) {
    for (const OptionMenuItem& item : items) {
        if (item.name == name) return item;
    }
    ADD_FAILURE() << "no item " << name;
    static const OptionMenuItem kMissing{};
    return kMissing;
}

// The static vector lets the returned reference outlive this call. Each call overwrites it,
// though, so the result must be used before Find is called with settings again.
const OptionMenuItem& Find(const Settings& settings, const Session& session,
                           const std::string& name) {
    static std::vector<OptionMenuItem> items;
    items = OptionsMenuItems(settings, session);
    return Find(items, name);
}

// Each test builds a fresh Fixture, so no state carries over between cases.
struct Fixture {
    Settings settings;
    Session session;
    // The window-position expectations are computed from this value, which is 1920 * 15.
    OptionContext context{28800};

    // The expander starts enabled and running, so the expander's own items are visible and can be
    // toggled.
    Fixture() {
        settings.expanderEnabled = true;
        session.expanderRunning = true;
    }
    // Applies one menu choice to the fixture's settings and session and returns the effects the
    // window is asked to carry out.
    OptionEffects Choose(OptionItem item) { return ApplyOption(item, settings, session, context); }
};

// How each toggle marks the settings changed.
enum class Marks { kUnlessCommandLine, kAlways, kNever };

// Each toggle is checked twice, once with and once without a command-line layout. The check mark
// must match the state before and after one choice, and a second choice must restore the original
// state.
TEST(OptionsMenu, EveryToggleFlipsItsSettingAndCheckMark) {
    struct Case {
        OptionItem item;
        const char* name;
        // The state is read from Settings or from Session. For mnuArrows it comes from the
        // session, and for mnuVisibility it is the negation of panelOnlyWhenNeeded.
        std::function<bool(const Settings&, const Session&)> state;
        Marks marks;
    };
    const Case cases[] = {
        {OptionItem::kLookAheadOffOn, "mnuLookAheadOffOn",
         [](const Settings& s, const Session&) { return s.lookAhead; }, Marks::kUnlessCommandLine},
        {OptionItem::kAutoCaps, "mnuAutoCaps",
         [](const Settings& s, const Session&) { return s.startWithCapital; },
         Marks::kUnlessCommandLine},
        {OptionItem::kAllLowerCase, "mnuAllLowerCase",
         [](const Settings& s, const Session&) { return s.allLowerCase; },
         Marks::kUnlessCommandLine},
        {OptionItem::kDispStatsTyping, "mnuDispStatsTyping",
         [](const Settings& s, const Session&) { return s.statsWhileTyping; },
         Marks::kUnlessCommandLine},
        {OptionItem::kDispStatsEnd, "mnuDispStatsEnd",
         [](const Settings& s, const Session&) { return s.statsAtClose; },
         Marks::kUnlessCommandLine},
        {OptionItem::kStartMin, "mnuStartMin",
         [](const Settings& s, const Session&) { return s.startInPickListMode; }, Marks::kAlways},
        {OptionItem::kTipOfDay, "mnuTipOfDay",
         [](const Settings& s, const Session&) { return s.showTipOfDay; }, Marks::kAlways},
        {OptionItem::kTagOnOff, "mnuTagOnOff",
         [](const Settings& s, const Session&) { return s.activateUsedForms; }, Marks::kAlways},
        {OptionItem::kActiveOnlyDisp, "mnuActiveOnlyDisp",
         [](const Settings& s, const Session&) { return s.showOnlyActiveForms; }, Marks::kAlways},
        {OptionItem::kVisibility, "mnuVisibility",
         [](const Settings& s, const Session&) { return !s.panelOnlyWhenNeeded; }, Marks::kAlways},
        {OptionItem::kArrows, "mnuArrows",
         [](const Settings&, const Session& s) { return s.arrowKeysMoveMouse; }, Marks::kNever},
        {OptionItem::kAltClip, "mnuAltClip",
         [](const Settings& s, const Session&) { return s.useWorksheetOnly; }, Marks::kNever},
        {OptionItem::kExpandOffOn, "mnuExpandOffOn",
         [](const Settings& s, const Session&) { return s.expanderEnabled; }, Marks::kNever},
    };
    for (const Case& c : cases) {
        for (bool commandLine : {false, true}) {
            Fixture f;
            f.settings.useDisplayPanel = true;  // mnuVisibility enabled
            f.session.commandLineLayout = commandLine;
            const bool before = c.state(f.settings, f.session);
            ASSERT_EQ(Find(f.settings, f.session, c.name).checked, before) << c.name;
            f.Choose(c.item);
            EXPECT_EQ(c.state(f.settings, f.session), !before) << c.name;
            EXPECT_EQ(Find(f.settings, f.session, c.name).checked, !before) << c.name;
            // kAlways marks in both passes, kUnlessCommandLine only when commandLine is false, and
            // kNever in neither.
            const bool marked =
                c.marks == Marks::kAlways || (c.marks == Marks::kUnlessCommandLine && !commandLine);
            // settingsChanged is checked only after the first choice; the second choice checks
            // only the restored state.
            EXPECT_EQ(f.session.settingsChanged, marked)
                << c.name << " command line " << commandLine;
            f.Choose(c.item);
            EXPECT_EQ(c.state(f.settings, f.session), before) << c.name << " twice";
        }
    }
}

// Captions are compared verbatim, including letter case, the "&" mnemonic markers and the doubled
// "&&".
TEST(OptionsMenu, ComputedCaptions) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> set;
        const char* caption;
    };
    const Case cases[] = {
        {"mnuDispStatsTyping", [](Settings& s) { s.statsWhileTyping = true; },
         "Statistics while &typing now On, turn OFF"},
        {"mnuDispStatsTyping", [](Settings& s) { s.statsWhileTyping = false; },
         "Statistics while &typing now Off, turn ON"},
        {"mnuDispStatsEnd", [](Settings& s) { s.statsAtClose = true; },
         "Statistics at &close now On, turn OFF"},
        {"mnuDispStatsEnd", [](Settings& s) { s.statsAtClose = false; },
         "Statistics at &close now Off, turn On"},
        {"mnuPosition", [](Settings& s) { s.expanderEnabled = true; },
         "Your Typing Speed && Other Stats"},
        {"mnuPosition", [](Settings& s) { s.expanderEnabled = false; },
         "Your Typing Speed so far this session"},
        {"mnuExpandOffOn", [](Settings&) {}, "Use Abbreviation Expander     F9"},
        {"mnuAltClip", [](Settings&) {}, "Use Tabulor Only"},
        {"mnuProtect", [](Settings&) {}, "Use &Protected Mode"},
        {"mnuPWReq5", [](Settings&) {}, "&Require Password on Pick List 5"},
        {"mnuTipOfDay", [](Settings&) {}, "Show &Tip Of Day"},
        {"mnuReturnDefPos", [](Settings&) {}, "Return to default position and size"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The setter runs after the fixture's constructor, so it can override expanderEnabled, as
        // the mnuPosition cases do.
        c.set(f.settings);
        EXPECT_EQ(Find(f.settings, f.session, c.name).caption, c.caption) << c.name;
    }
}

TEST(OptionsMenu, SwitchingTheExpanderOffHidesItsItems) {
    Fixture f;
    const OptionEffects effects = f.Choose(OptionItem::kExpandOffOn);
    EXPECT_FALSE(f.session.expanderRunning);
    EXPECT_FALSE(f.settings.expanderEnabled);
    EXPECT_TRUE(f.session.expanderSwitchedByMenu);
    OptionEffects expected;
    expected.emptyDisplay = true;
    expected.relayout = true;
    expected.appendIntroduction = true;
    expected.hidePickList = true;
    // The whole effects struct is compared, so switching off sets exactly these four effects and
    // no others.
    EXPECT_EQ(effects, expected);

    // Once the expander is off, mnuPosition switches to its "so far this session" caption, and the
    // expander's items are hidden.
    const auto items = OptionsMenuItems(f.settings, f.session);
    EXPECT_EQ(Find(items, "mnuPosition").caption, "Your Typing Speed so far this session");
    for (const char* hidden :
         {"mnuLookAheadOffOn", "mnuAutoCaps", "mnuAllLowerCase", "mnuUseNone", "mnuAllForms",
          "mnuHighlightDisp", "mnuDispPanel", "mnuNoDisp", "mnuVisibility", "mnuDispStatsTyping",
          "mnuCtrlSpace", "mnuProtect", "mnuActiveOnlyDisp"}) {
        EXPECT_FALSE(Find(items, hidden).visible) << hidden;
    }
    for (const char* shown : {"mnuPosition", "mnuExpandOffOn", "mnuPWReq5", "mnuArrows", "mnuSmall",
                              "mnuReturnDefPos", "mnuAltClip"}) {
        EXPECT_TRUE(Find(items, shown).visible) << shown;
    }

    // On again: the panel text is emptied and pending letters forgotten.
    const OptionEffects on = f.Choose(OptionItem::kExpandOffOn);
    EXPECT_TRUE(f.session.expanderRunning);
    EXPECT_TRUE(f.settings.expanderEnabled);
    EXPECT_TRUE(on.emptyPanelText);
    EXPECT_TRUE(on.forgetLetterPresses);
    EXPECT_FALSE(on.emptyDisplay);
    EXPECT_TRUE(Find(f.settings, f.session, "mnuProtect").visible);
}

// Turning worksheet mode on clears both the running expander and the enabled setting. It also
// hides the general items, while mnuAltClip stays visible to turn it off.
TEST(OptionsMenu, WorksheetModeSwitchesTheExpanderOffAndHidesItsItems) {
    Fixture f;
    const OptionEffects effects = f.Choose(OptionItem::kAltClip);
    EXPECT_TRUE(f.settings.useWorksheetOnly);
    EXPECT_FALSE(f.session.expanderRunning);
    EXPECT_FALSE(f.settings.expanderEnabled);
    EXPECT_TRUE(effects.relayout);
    EXPECT_TRUE(effects.emptyDisplay);
    EXPECT_TRUE(effects.appendIntroduction);
    const auto items = OptionsMenuItems(f.settings, f.session);
    for (const char* hidden : {"mnuPWReq5", "mnuExpandOffOn", "mnuArrows", "mnuPosition",
                               "mnuStartMin", "mnuTipOfDay"}) {
        EXPECT_FALSE(Find(items, hidden).visible) << hidden;
    }
    EXPECT_TRUE(Find(items, "mnuAltClip").visible);

    // Off again: the expander stays off.
    f.Choose(OptionItem::kAltClip);
    EXPECT_FALSE(f.settings.useWorksheetOnly);
    EXPECT_FALSE(f.settings.expanderEnabled);
    EXPECT_TRUE(Find(f.settings, f.session, "mnuPWReq5").visible);
}

TEST(OptionsMenu, DisplayChoicesExcludeEachOther) {
    Fixture f;
    f.settings.displayInPlace = true;
    f.settings.useDisplayPanel = false;
    struct Step {
        OptionItem item;
        PanelChange panel;
        bool inPlace, usePanel;
    };
    // From in-place on and panel off: the panel choice shows the panel and clears in-place;
    // highlight hides the panel and sets in-place; highlight again clears it with no panel change.
    // Choosing the panel twice shows and then hides it. Highlight reports kHide even when the
    // panel is already off, and "no display" clears both.
    const Step steps[] = {
        {OptionItem::kDispPanel, PanelChange::kShow, false, true},
        {OptionItem::kHighlightDisp, PanelChange::kHide, true, false},
        {OptionItem::kHighlightDisp, PanelChange::kNone, false, false},
        {OptionItem::kDispPanel, PanelChange::kShow, false, true},
        {OptionItem::kDispPanel, PanelChange::kHide, false, false},
        {OptionItem::kHighlightDisp, PanelChange::kHide, true, false},
        {OptionItem::kNoDisp, PanelChange::kHide, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        // Resetting before each step shows that every single choice marks the settings changed.
        f.session.settingsChanged = false;
        EXPECT_EQ(f.Choose(s.item).panel, s.panel) << "step " << n;
        EXPECT_EQ(f.settings.displayInPlace, s.inPlace) << "step " << n;
        EXPECT_EQ(f.settings.useDisplayPanel, s.usePanel) << "step " << n;
        EXPECT_TRUE(f.session.settingsChanged) << "step " << n;
        const auto items = OptionsMenuItems(f.settings, f.session);
        EXPECT_EQ(Find(items, "mnuHighlightDisp").checked, s.inPlace) << "step " << n;
        EXPECT_EQ(Find(items, "mnuDispPanel").checked, s.usePanel) << "step " << n;
        // mnuNoDisp is checked exactly when both in-place and the panel are off, and mnuVisibility
        // is enabled only while the panel is in use.
        EXPECT_EQ(Find(items, "mnuNoDisp").checked, !s.inPlace && !s.usePanel) << "step " << n;
        EXPECT_EQ(Find(items, "mnuVisibility").enabled, s.usePanel) << "step " << n;
    }
    // Under a command-line layout none of them marks the settings changed.
    f.session.commandLineLayout = true;
    f.session.settingsChanged = false;
    for (OptionItem item :
         {OptionItem::kDispPanel, OptionItem::kHighlightDisp, OptionItem::kNoDisp}) {
        f.Choose(item);
    }
    EXPECT_FALSE(f.session.settingsChanged);
}

TEST(OptionsMenu, PanelAlwaysVisibleShowsThePanel) {
    Fixture f;
    // Making the panel always visible asks for it to be shown; going back to "only when needed"
    // asks for no change.
    f.settings.panelOnlyWhenNeeded = true;
    EXPECT_EQ(f.Choose(OptionItem::kVisibility).panel, PanelChange::kShow);
    EXPECT_EQ(f.Choose(OptionItem::kVisibility).panel, PanelChange::kNone);
}

TEST(OptionsMenu, VocabularyLevels) {
    struct Case {
        OptionItem item;
        const char* name;
        std::int32_t level;
    };
    const Case cases[] = {
        {OptionItem::kUseNone, "mnuUseNone", 0},
        {OptionItem::kOneLetter, "mnuOneLetter", 1},
        {OptionItem::kTwoLetters, "mnuTwoLetters", 2},
        {OptionItem::kThreeLetters, "mnuThreeLetters", 3},
        {OptionItem::kFourLetters, "mnuFourLetters", 4},
        {OptionItem::kFiveLetters, "mnuFiveLetters", 5},
        {OptionItem::kSixLetters, "mnuSixLetters", 6},
        {OptionItem::kSevenLetters, "mnuSevenLetters", 7},
        {OptionItem::kAllForms, "mnuAllForms", 9},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Vocabulary levels mark the settings changed even under a command-line layout, unlike the
        // toggles in the test above.
        f.session.commandLineLayout = true;  // marks the settings changed all the same
        // The starting level always differs from the chosen one (0 for all forms, otherwise 9), so
        // every choice is a real change.
        f.settings.vocabularyLevel = c.level == 9 ? 0 : 9;
        const OptionEffects effects = f.Choose(c.item);
        EXPECT_EQ(f.settings.vocabularyLevel, c.level) << c.name;
        EXPECT_TRUE(f.session.settingsChanged) << c.name;
        EXPECT_TRUE(effects.refreshShortFormList) << c.name;
        // Exactly one vocabulary item is checked: the one whose level was just chosen.
        for (const Case& other : cases) {
            EXPECT_EQ(Find(f.settings, f.session, other.name).checked, other.level == c.level)
                << c.name << " / " << other.name;
        }
    }
}

TEST(OptionsMenu, FontSizes) {
    struct Case {
        OptionItem item;
        std::int32_t size;
    };
    for (const Case& c : {Case{OptionItem::kSmall, 8}, Case{OptionItem::kMedium, 10},
                          Case{OptionItem::kLarge, 12}}) {
        Fixture f;
        // A start of 14 makes each choice a change, and it matches none of the three sizes 8, 10
        // and 12.
        f.settings.fontSize = 14;
        EXPECT_TRUE(f.Choose(c.item).applyFontSize);
        EXPECT_EQ(f.settings.fontSize, c.size);
        EXPECT_TRUE(f.session.settingsChanged);
        const auto items = OptionsMenuItems(f.settings, f.session);
        EXPECT_EQ(Find(items, "mnuSmall").checked, c.size == 8);
        EXPECT_EQ(Find(items, "mnuMedium").checked, c.size == 10);
        EXPECT_EQ(Find(items, "mnuLarge").checked, c.size == 12);
    }
    // A size read from elsewhere counts as large.
    Fixture f;
    f.settings.fontSize = 14;
    // Any size other than 8 or 10 checks mnuLarge.
    EXPECT_TRUE(Find(f.settings, f.session, "mnuLarge").checked);
}

TEST(OptionsMenu, WindowPositions) {
    Fixture f;
    // 1920 pixels at 15 twips each.
    const OptionEffects effects = f.Choose(OptionItem::kReturnDefPos);
    ASSERT_TRUE(effects.moveWindow.has_value());
    // 24735 is the fixture's 28800 less 4065, the fourth value.
    EXPECT_EQ(*effects.moveWindow, (WindowLayout{440, 24735, 6930, 4065}));
    EXPECT_TRUE(f.session.settingsChanged);

    // kReturnStartup moves the window to exactly the layout saved in the session.
    f.session.startupLayout = {100, 200, 5000, 3000};
    f.session.settingsChanged = false;
    f.session.commandLineLayout = true;
    const OptionEffects startup = f.Choose(OptionItem::kReturnStartup);
    EXPECT_EQ(startup.moveWindow, (WindowLayout{100, 200, 5000, 3000}));
    // Under a command-line layout, neither return choice marks the settings changed, while the
    // default-position choice did mark them above.
    EXPECT_FALSE(f.session.settingsChanged);
    f.Choose(OptionItem::kReturnDefPos);
    EXPECT_FALSE(f.session.settingsChanged);
}

TEST(OptionsMenu, AccessCodeItemsWaitForTheCode) {
    for (OptionItem item : {OptionItem::kProtect, OptionItem::kPWReq5}) {
        Fixture f;
        // The first choice only asks for the access code and leaves both settings alone. The
        // fixture starts with a password required for pick list 5.
        const OptionEffects effects = f.Choose(item);
        EXPECT_TRUE(effects.askAccessCode);
        EXPECT_FALSE(f.settings.protectedMode);
        EXPECT_TRUE(f.session.requirePasswordOnPickList5);
        // Once the code is accepted, each item flips its own state: protected mode goes from off
        // to on, or the pick-list 5 password goes from required to not required.
        ApplyAccessCodeOption(item, f.settings, f.session);
        EXPECT_EQ(f.settings.protectedMode, item == OptionItem::kProtect);
        EXPECT_EQ(f.session.requirePasswordOnPickList5, item == OptionItem::kProtect);
        const char* name = item == OptionItem::kProtect ? "mnuProtect" : "mnuPWReq5";
        EXPECT_EQ(Find(f.settings, f.session, name).checked, item == OptionItem::kProtect);
    }
}

// Every choice here acts on the same fixture, so state builds up; only the named effect of each
// choice is checked.
TEST(OptionsMenu, OtherItemsAskTheWindow) {
    Fixture f;
    EXPECT_TRUE(f.Choose(OptionItem::kPosition).showStatistics);
    EXPECT_TRUE(f.Choose(OptionItem::kCtrlSpace).openCustomizing);
    EXPECT_TRUE(f.Choose(OptionItem::kLookAheadOffOn).forgetLetterPresses);
    EXPECT_TRUE(f.Choose(OptionItem::kActiveOnlyDisp).refreshShortFormList);
}

TEST(OptionsMenu, CustomizingBoxes) {
    struct Case {
        std::u32string box;
        std::int32_t spaces;
    };
    // The box is read as a number with surrounding spaces and an exponent allowed, then truncated.
    // Results from 0 to 100 are kept, and anything else gives 0. For example, "100.9" gives 100,
    // "1e2" gives 100 and "101" gives 0, while trailing text, a lone "." or "1e", a character
    // outside ASCII, an empty box or an overflowing number all give 0.
    const Case cases[] = {
        {U"12", 12}, {U" 7.9 ", 7}, {U"100", 100}, {U"100.9", 100}, {U"101", 0},
        {U"1", 1},   {U"0.5", 0},   {U"0", 0},     {U"-5", 0},      {U"1e2", 100},
        {U"+3", 3},  {U"abc", 0},   {U"", 0},      {U"  ", 0},      {U"12abc", 0},
        {U".", 0},   {U"5.", 5},    {U"1e", 0},    {U"٣", 0},       {U"99999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomizedSpaces(c.box), c.spaces) << std::string(c.box.begin(), c.box.end());
}

TEST(OptionsMenu, CustomizingMarksChangesUnlessCommandLine) {
    struct Case {
        std::u32string space, quote;
        bool commandLine, marked;
    };
    // A box counts as changed when its parsed value differs from the stored one. "x" parses to 0,
    // which differs from 4.
    const Case cases[] = {
        {U"3", U"4", false, false},  // as they were
        {U"5", U"4", false, true},
        {U"3", U"x", false, true},
        {U"5", U"4", true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.settings.ctrlSpaceSpaces = 3;
        f.settings.ctrlQuoteSpaces = 4;
        f.session.commandLineLayout = c.commandLine;
        ApplyCustomizing(c.space, c.quote, f.settings, f.session);
        EXPECT_EQ(f.settings.ctrlSpaceSpaces, CustomizedSpaces(c.space));
        EXPECT_EQ(f.settings.ctrlQuoteSpaces, CustomizedSpaces(c.quote));
        // Both flags are set together, and only when a value changed and there is no command-line
        // layout.
        EXPECT_EQ(f.session.settingsChanged, c.marked);
        EXPECT_EQ(f.session.shortFormsChanged, c.marked);
    }
}

TEST(OptionsMenu, SequenceNumberEntered) {
    struct Case {
        std::u32string box;
        std::optional<std::int16_t> number;
    };
    // Only a whole, non-negative number from 0 to 32767 is accepted, with surrounding spaces
    // allowed. 32768 no longer fits a 16-bit value, and a sign, a decimal point or trailing
    // letters give no number.
    const Case cases[] = {
        {U"7", 7},       {U" 42 ", 42}, {U"0", 0}, {U"32767", 32767}, {U"32768", {}},
        {U"100000", {}}, {U"-3", {}},   {U"", {}}, {U"1.5", {}},      {U"12a", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnteredSequenceNumber(c.box), c.number);
}

TEST(OptionsMenu, ShortFormListIsShownWhenTheDisplayBeginsWithADigit) {
    // Only the first character is tested for being a digit, and an empty display gives false.
    EXPECT_TRUE(ShowsShortFormList(U"2 letter short forms"));
    EXPECT_TRUE(ShowsShortFormList(U"9"));
    EXPECT_FALSE(ShowsShortFormList(U""));
    EXPECT_FALSE(ShowsShortFormList(U"Tabulor's multi-clipboard"));
}

}  // namespace
}  // namespace monitor
