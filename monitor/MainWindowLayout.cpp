/*
 * Works out the main window's layout as plain data that the window then applies. DesignLayout
 * fills in every control's drawn rectangle and turns on every named menu item.
 * LayoutButtonsAndMenus chooses the expanding or not-expanding arrangement and the expander's menu
 * items, LayoutWorksheetOnly hides what worksheet mode drops, and ResizeMainWindow places the rows
 * against the bottom edge of the given inner size. LayoutMainWindow runs these in that order on a
 * fresh design, so its result depends only on the size and the flags. Rows are measured upward
 * from the bottom edge, so a taller window moves the buttons down and lengthens the display.
 */
#include "monitor/MainWindowLayout.h"

#include <algorithm>
#include <cmath>

namespace monitor {
namespace {

// Rows above the bottom edge of the inner area.
constexpr std::int32_t kBottomRow = 285;     // the two select buttons
// Each row's top is the inner height minus its offset minus kBottomRow. At the design height of
// 6225, the middle row starts at 6225 - 290 - 285 = 5650, the top row at 5380, and the select
// buttons at 6225 - 285 = 5940.
constexpr std::int32_t kMiddleRow = 290;     // copy, window copy, MPaste, CCPaste
constexpr std::int32_t kTopRow = 560;        // a-z, introduction, check box
// The display's height is the inner height less this gap and kBottomRow. At design size that is
// 6225 - 575 - 285 = 5365, ending 15 twips above the a-z row at 5380.
constexpr std::int32_t kDisplayGap = 575;    // between the display and the bottom row
constexpr std::int32_t kAngleBrRow = 520;    // Paste '<>' in worksheet mode
constexpr std::int32_t kButtonHeight = 250;  // the top and middle rows
constexpr std::int32_t kSelectHeight = 290;

// Letter buttons run left to right from here, 120 twips apart; "m" and "w" are 30 wider, and every
// letter after each of them is shifted right by that much.
constexpr std::int32_t kFirstLetterLeft = 565;
constexpr std::int32_t kLetterStep = 120;
constexpr std::int32_t kWideLetterExtra = 30;  // "m" and "w"

// Menu items that only concern the expander.
constexpr std::string_view kExpanderItems[] = {
    "mnuLookAheadOffOn", "mnuAutoCaps",       "mnuAllLowerCase",    "mnuTagOnOff",
    "mnuUseNone",        "mnuOneLetter",      "mnuTwoLetters",      "mnuThreeLetters",
    "mnuFourLetters",    "mnuFiveLetters",    "mnuSixLetters",      "mnuSevenLetters",
    "mnuAllForms",       "mnuHighlightDisp",  "mnuDispPanel",       "mnuNoDisp",
    "mnuVisibility",     "mnuActiveOnlyDisp", "mnuDispStatsTyping", "mnuDispStatsEnd",
    "mnuCtrlSpace",      "mnuProtect",        "mnuOriginalDB",      "mnuCustomDB",
    "mnuImport",         "mnuExport",         "mnuCustListAdd",     "mnuCustListRemove",
};

// Menu items worksheet mode hides.
constexpr std::string_view kWorksheetHiddenItems[] = {
    "mnuPick",     "mnuMode",     "mnuExpandOffOn",  "mnuArrows",       "mnuPosition",
    "mnuArea",     "mnuPWReq5",   "mnuStartMin",     "mnuTipOfDay",     "mnuShowTip",
    "mnuSortIncr", "mnuSortDecr", "mnuCut",          "mnuPaste",        "mnuPasteToPick",
    "mnuAddSF",    "mnuInit",     "mnuDefPickColor", "mnuDefDispColor", "mnuOtherHelp",
};

// The worksheet paste menus of the Edit menu that the button layout shows.
constexpr std::string_view kPasteMenus[] = {"mnuPasteConstants", "mnuPasteFormulas",
                                            "mnuPastePhysics"};

// Linear search of one of the name tables below, which hold at most 28 names.
template <std::size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Inserts the item or overwrites its flag, so repeated calls on one name keep a single entry with
// the last value. The map's transparent comparator lets the lookup use the view without building a
// string.
void SetMenu(MainWindowLayout& layout, std::string_view name, bool visible) {
    auto it = layout.menuVisible.find(name);
    if (it == layout.menuVisible.end()) {
        layout.menuVisible.emplace(std::string(name), visible);
    } else {
        it->second = visible;
    }
}

// Indexes 12 and 22, the buttons drawn 30 twips wider.
bool IsWideLetter(int index) {
    return index == 'm' - 'a' || index == 'w' - 'a';
}

// Example: "n" (13) is 565 + 13 * 120 + 30 = 2155, exactly where the 150-wide "m" at 2005 ends.
// "z" (25) is 565 + 3000 + 60 = 3625 and ends at 3745.
std::int32_t LetterLeft(int index) {
    std::int32_t left = kFirstLetterLeft + kLetterStep * index;
    if (index > 'm' - 'a') left += kWideLetterExtra;
    if (index > 'w' - 'a') left += kWideLetterExtra;
    return left;
}

// Step 2 of the resize without worksheet mode's changes.
void PlaceRows(MainWindowLayout& layout, InnerSize inner) {
    // Only absolute tops and heights are set, so running this on every resize discards the
    // worksheet offsets ResizeMainWindow adds afterwards instead of stacking them. txtAux gets the
    // same rectangle, so it lies exactly over the display.
    const std::int32_t displayHeight = inner.height - kDisplayGap - kBottomRow;
    for (ControlLayout* box : {&layout.txtDisplay, &layout.txtAux}) {
        box->rect.top = 0;
        box->rect.height = displayHeight;
        box->rect.width = inner.width;
    }
    const std::int32_t topRow = inner.height - kTopRow - kBottomRow;
    for (ControlLayout& letter : layout.cmdAtoZ)
        letter.rect.top = topRow;
    layout.cmdIntro.rect.top = topRow;
    layout.cmdIntro.rect.height = kButtonHeight;
    layout.lblchk.rect.top = topRow;
    layout.chkIncWinClip.rect.top = topRow;
    const std::int32_t middleRow = inner.height - kMiddleRow - kBottomRow;
    for (ControlLayout* button :
         {&layout.cmdCopy, &layout.cmdCopyScreen, &layout.cmdMPaste, &layout.cmdCCPaste}) {
        button->rect.top = middleRow;
        button->rect.height = kButtonHeight;
    }
    for (ControlLayout* button : {&layout.cmdSelectCalc, &layout.cmdSelectDisp}) {
        button->rect.top = inner.height - kBottomRow;
        button->rect.height = kSelectHeight;
    }
}

}  // namespace

// Every rectangle starts with top 0 and PlaceRows then sets the tops for the design size. Items in
// all three name lists start visible; names in no list never enter the map.
MainWindowLayout DesignLayout() {
    MainWindowLayout layout;
    layout.txtAux.visible = false;
    for (int i = 0; i < kLetterButtons; ++i) {
        // Each letter is 120 wide, or 150 for "m" and "w", matching the extra that LetterLeft adds
        // after them.
        layout.cmdAtoZ[static_cast<std::size_t>(i)].rect = {
            LetterLeft(i), 0, kLetterStep + (IsWideLetter(i) ? kWideLetterExtra : 0),
            kButtonHeight};
    }
    layout.cmdIntro.rect = {20, 0, 375, kButtonHeight};
    layout.introCaption = "Intr";
    layout.chkIncWinClip.rect = {370, 0, 195, kButtonHeight};
    layout.lblchk.rect = {1200, 0, 2300, kButtonHeight};
    layout.cmdCopy.rect = {60, 0, 905, kButtonHeight};
    layout.cmdMPaste.rect = {975, 0, 935, kButtonHeight};
    layout.cmdCopyScreen.rect = {1930, 0, 905, kButtonHeight};
    layout.cmdCCPaste.rect = {2840, 0, 935, kButtonHeight};
    layout.cmdSelectCalc.rect = {60, 0, 1835, kSelectHeight};
    layout.cmdSelectDisp.rect = {1940, 0, 1835, kSelectHeight};
    layout.cmdAngleBr.rect = {1170, 0, 1600, 350};
    layout.cmdAngleBr.visible = false;
    PlaceRows(layout, kDesignInnerSize);
    for (std::string_view name : kExpanderItems)
        SetMenu(layout, name, true);
    for (std::string_view name : kWorksheetHiddenItems)
        SetMenu(layout, name, true);
    for (std::string_view name : kPasteMenus)
        SetMenu(layout, name, true);
    return layout;
}

// The display width and letter positions are reset at every size. The rows, the worksheet extras,
// the "<>" button's visibility and the introduction face change only above kSmallestRowsHeight; at
// 1200 or below they keep whatever they had.
void ResizeMainWindow(MainWindowLayout& layout, InnerSize inner, const LayoutFlags& flags) {
    layout.txtDisplay.rect.width = inner.width;
    for (int i = 0; i < kLetterButtons; ++i)
        layout.cmdAtoZ[static_cast<std::size_t>(i)].rect.left = LetterLeft(i);
    if (inner.height > kSmallestRowsHeight) {
        PlaceRows(layout, inner);
        // These are offsets from the rows PlaceRows has just set. At design height, cmdCCPaste
        // moves up to 5430 and grows to 320, the select buttons start at 5760 with height 410, and
        // cmdAngleBr sits at 6225 - 520 - 285 = 5420.
        if (flags.useWorksheetOnly) {
            layout.cmdCCPaste.rect.top -= 220;
            layout.cmdCCPaste.rect.height += 70;
            layout.cmdIntro.rect.top += 50;
            layout.cmdIntro.rect.height += 60;
            layout.introFace = IntroFace::kButtonFace;
            for (ControlLayout* button : {&layout.cmdSelectCalc, &layout.cmdSelectDisp}) {
                button->rect.top -= 180;
                button->rect.height += 120;
            }
            layout.cmdAngleBr.visible = true;
            layout.cmdAngleBr.rect.left = 1170;
            layout.cmdAngleBr.rect.top = inner.height - kAngleBrRow - kBottomRow;
            layout.cmdAngleBr.rect.height = 350;
        } else {
            layout.cmdAngleBr.visible = false;
            layout.introFace = IntroFace::kWhite;
        }
    }
    // Decided at every size: the panel shows only while the expander runs and the panel is not
    // limited to when it is needed.
    layout.panelVisible = flags.expanderRunning && !flags.panelOnlyWhenNeeded;
}

void LayoutExpanding(MainWindowLayout& layout) {
    for (ControlLayout& letter : layout.cmdAtoZ)
        letter.visible = true;
    layout.chkIncWinClip.rect.left = 370;
    layout.cmdIntro.rect.left = 20;
    layout.cmdIntro.rect.width = 375;
    layout.introCaption = "Intr";
    layout.lblchk.visible = false;
}

// The letters are hidden and the introduction button widens over their row. In worksheet mode the
// check box label stays hidden.
void LayoutNotExpanding(MainWindowLayout& layout, const LayoutFlags& flags) {
    for (ControlLayout& letter : layout.cmdAtoZ)
        letter.visible = false;
    layout.chkIncWinClip.rect.left = 3550;
    layout.cmdIntro.rect.left = 60;
    layout.cmdIntro.rect.width = 1015;
    layout.introCaption = "Introduction";
    layout.lblchk.rect.left = 1200;
    layout.lblchk.rect.width = 2300;
    layout.lblchk.visible = !flags.useWorksheetOnly;
}

// Restores the clip buttons' drawn left edges and widths and shows cmdCCPaste. mnuPWReq5 is set
// visible at the end in every case; only LayoutWorksheetOnly hides it again.
void LayoutButtonsAndMenus(MainWindowLayout& layout, const LayoutFlags& flags) {
    layout.cmdCCPaste.rect.left = 2840;
    layout.cmdCCPaste.rect.width = 935;
    layout.cmdCCPaste.visible = true;
    layout.cmdCopyScreen.rect.left = 1930;
    layout.cmdCopyScreen.rect.width = 905;
    layout.cmdMPaste.rect.left = 975;
    layout.cmdMPaste.rect.width = 935;
    layout.cmdCopy.rect.width = 905;
    for (std::string_view name : kPasteMenus)
        SetMenu(layout, name, true);
    if (flags.expanderRunning) {
        LayoutExpanding(layout);
    } else {
        LayoutNotExpanding(layout, flags);
    }
    for (std::string_view name : kExpanderItems)
        SetMenu(layout, name, flags.expanderEnabled);
    SetMenu(layout, "mnuPWReq5", true);
}

// With worksheet mode on and the expander still running, the letters are hidden as in the
// not-expanding layout. The four controls and the worksheet menu items follow !useWorksheetOnly,
// so a call with the flag off shows them again.
void LayoutWorksheetOnly(MainWindowLayout& layout, const LayoutFlags& flags) {
    if (flags.useWorksheetOnly && flags.expanderRunning) LayoutNotExpanding(layout, flags);
    const bool show = !flags.useWorksheetOnly;
    for (ControlLayout* control :
         {&layout.chkIncWinClip, &layout.cmdCopy, &layout.cmdMPaste, &layout.cmdCopyScreen}) {
        control->visible = show;
    }
    // Coming back, the label shows again only with the expander running;
    // otherwise it keeps what the (not) expanding layout gave it.
    if (!show) {
        layout.lblchk.visible = false;
    } else if (flags.expanderRunning) {
        layout.lblchk.visible = true;
    }
    for (std::string_view name : kWorksheetHiddenItems)
        SetMenu(layout, name, show);
}

// Starting from DesignLayout each time keeps earlier state out. LayoutWorksheetOnly is skipped
// when the flag is off, and the resize runs last so its rows and worksheet offsets apply to the
// final set of controls.
MainWindowLayout LayoutMainWindow(InnerSize inner, const LayoutFlags& flags) {
    MainWindowLayout layout = DesignLayout();
    LayoutButtonsAndMenus(layout, flags);
    if (flags.useWorksheetOnly) LayoutWorksheetOnly(layout, flags);
    ResizeMainWindow(layout, inner, flags);
    return layout;
}

// Gives the same answer as the layouts without building one. The worksheet hide wins over the
// expander rule, and a name in neither list shows. For example, "mnuPWReq5" is false in worksheet
// mode.
bool MenuItemVisible(std::string_view name, const LayoutFlags& flags) {
    if (flags.useWorksheetOnly && Contains(kWorksheetHiddenItems, name)) return false;
    if (Contains(kExpanderItems, name)) return flags.expanderEnabled;
    return true;
}

// Caps Lock widens the text by 20%, rounded to the nearest twip, and the panel is 60 twips wider
// than its label. For 1935 that gives panel 1995 and label 1935, or 2382 and 2322 with Caps Lock.
PanelWidths PanelWidthsFor(std::int32_t widthTwips, bool capsLockOn) {
    const std::int32_t width =
        capsLockOn ? static_cast<std::int32_t>(std::lround(widthTwips * 1.2)) : widthTwips;
    return {width + 60, width};
}

// The pairs point into `layout`, so they are valid only while it lives. There are 38 entries: the
// two text boxes, the 26 letters, then the ten other controls.
std::vector<std::pair<std::string, const ControlLayout*>> NamedControls(
    const MainWindowLayout& layout) {
    std::vector<std::pair<std::string, const ControlLayout*>> controls = {
        {"txtDisplay", &layout.txtDisplay},
        {"txtAux", &layout.txtAux},
    };
    for (int i = 0; i < kLetterButtons; ++i) {
        controls.emplace_back("cmdAtoZ(" + std::to_string(i) + ")",
                              &layout.cmdAtoZ[static_cast<std::size_t>(i)]);
    }
    const std::pair<const char*, const ControlLayout*> rest[] = {
        {"cmdIntro", &layout.cmdIntro},
        {"chkIncWinClip", &layout.chkIncWinClip},
        {"lblchk", &layout.lblchk},
        {"cmdCopy", &layout.cmdCopy},
        {"cmdMPaste", &layout.cmdMPaste},
        {"cmdCopyScreen", &layout.cmdCopyScreen},
        {"cmdCCPaste", &layout.cmdCCPaste},
        {"cmdAngleBr", &layout.cmdAngleBr},
        {"cmdSelectCalc", &layout.cmdSelectCalc},
        {"cmdSelectDisp", &layout.cmdSelectDisp},
    };
    for (const auto& [name, control] : rest)
        controls.emplace_back(name, control);
    return controls;
}

}  // namespace monitor
