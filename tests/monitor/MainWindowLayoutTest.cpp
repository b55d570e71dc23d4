// The main window's layouts in twips: rows kept above the bottom edge, the
// a-z buttons, the expanding and worksheet layouts, and the menu items they
// show or hide.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "monitor/MainWindowLayout.h"

namespace monitor {

// gtest looks for PrintTo through argument-dependent lookup in TwipRect's own namespace, so it
// sits in monitor rather than the unnamed namespace. A failed rectangle comparison then prints
// {left, top, width, height} instead of raw bytes.
void PrintTo(const TwipRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

namespace {

// Field order as the tests below use it: the first field is the expander running, the third is
// worksheet mode and the fourth is "panel only when needed". kExpanding also sets the second
// field.
constexpr LayoutFlags kExpanding{true, true, false, false};
constexpr LayoutFlags kNotExpanding{false, false, false, false};
constexpr LayoutFlags kWorksheet{false, false, true, false};

TEST(MainWindowLayout, RowsStandAboveTheBottomEdge) {
    const MainWindowLayout layout = LayoutMainWindow({3945, 6000}, kNotExpanding);
    // Each case holds a reference into the layout above, which lives until the end of the test.
    struct Case {
        const char* name;
        const ControlLayout& control;
        TwipRect rect;
    };
    // 6000 - 575 - 285 = 5140 for the display; the top row 6000 - 560 - 285,
    // the middle row 6000 - 290 - 285, the select buttons 6000 - 285.
    const Case cases[] = {
        {"txtDisplay", layout.txtDisplay, {0, 0, 3945, 5140}},
        {"txtAux", layout.txtAux, {0, 0, 3945, 5140}},
        {"cmdIntro", layout.cmdIntro, {60, 5155, 1015, 250}},
        {"lblchk", layout.lblchk, {1200, 5155, 2300, 250}},
        {"chkIncWinClip", layout.chkIncWinClip, {3550, 5155, 195, 250}},
        {"cmdCopy", layout.cmdCopy, {60, 5425, 905, 250}},
        {"cmdMPaste", layout.cmdMPaste, {975, 5425, 935, 250}},
        {"cmdCopyScreen", layout.cmdCopyScreen, {1930, 5425, 905, 250}},
        {"cmdCCPaste", layout.cmdCCPaste, {2840, 5425, 935, 250}},
        {"cmdSelectCalc", layout.cmdSelectCalc, {60, 5715, 1835, 290}},
        {"cmdSelectDisp", layout.cmdSelectDisp, {1940, 5715, 1835, 290}},
    };
    // txtAux gets the same rectangle as txtDisplay but stays hidden, so it is the one name excused
    // from the visibility check.
    for (const Case& c : cases) {
        EXPECT_EQ(c.control.rect, c.rect) << c.name;
        EXPECT_TRUE(c.control.visible || std::string(c.name) == "txtAux") << c.name;
    }
    // With the expander off, the Paste '<>' button and all 26 letter buttons are hidden, and
    // Introduction keeps its full caption on a white face.
    EXPECT_FALSE(layout.txtAux.visible);
    EXPECT_FALSE(layout.cmdAngleBr.visible);
    EXPECT_EQ(layout.introCaption, "Introduction");
    EXPECT_EQ(layout.introFace, IntroFace::kWhite);
    for (const ControlLayout& letter : layout.cmdAtoZ)
        EXPECT_FALSE(letter.visible);
}

// The buttons sit on the top row (5155 = 6000 - 560 - 285) and start at 565. Each one advances by
// the width of the one before it: l is at 565 + 11 * 120 = 1885, m is 150 wide so n lands at 2155,
// and z at 3625 ends at 3745, inside 3945.
TEST(MainWindowLayout, LetterButtonsStepWithRoomForMAndW) {
    const MainWindowLayout layout = LayoutMainWindow({3945, 6000}, kExpanding);
    struct Case {
        char letter;
        std::int32_t left, width;
    };
    const Case cases[] = {
        {'a', 565, 120},  {'b', 685, 120},  {'l', 1885, 120}, {'m', 2005, 150},
        {'n', 2155, 120}, {'o', 2275, 120}, {'v', 3115, 120}, {'w', 3235, 150},
        {'x', 3385, 120}, {'y', 3505, 120}, {'z', 3625, 120},
    };
    for (const Case& c : cases) {
        // cmdAtoZ is indexed from 0 for 'a', so 'z' - 'a' gives the last index, 25.
        const ControlLayout& button = layout.cmdAtoZ[static_cast<std::size_t>(c.letter - 'a')];
        EXPECT_EQ(button.rect, (TwipRect{c.left, 5155, c.width, 250})) << c.letter;
        EXPECT_TRUE(button.visible) << c.letter;
    }
    // Introduction shrinks to 375 twips with the short caption "Intr" to make room. The check box
    // moves left to 370, and its label is hidden.
    EXPECT_EQ(layout.cmdIntro.rect, (TwipRect{20, 5155, 375, 250}));
    EXPECT_EQ(layout.introCaption, "Intr");
    EXPECT_EQ(layout.chkIncWinClip.rect.left, 370);
    EXPECT_FALSE(layout.lblchk.visible);
}

TEST(MainWindowLayout, WorksheetModeEnlargesTheWorksheetButtons) {
    const MainWindowLayout layout = LayoutMainWindow({3945, 6000}, kWorksheet);
    // CCPaste 220 higher and 70 taller; Introduction 50 lower and 60 taller;
    // the select buttons 180 higher and 120 taller; Paste '<>' at 6000 - 520 - 285.
    EXPECT_EQ(layout.cmdCCPaste.rect, (TwipRect{2840, 5205, 935, 320}));
    EXPECT_EQ(layout.cmdIntro.rect, (TwipRect{60, 5205, 1015, 310}));
    // Worksheet mode switches the Introduction face from white to the button face.
    EXPECT_EQ(layout.introFace, IntroFace::kButtonFace);
    EXPECT_EQ(layout.cmdSelectCalc.rect, (TwipRect{60, 5535, 1835, 410}));
    EXPECT_EQ(layout.cmdSelectDisp.rect, (TwipRect{1940, 5535, 1835, 410}));
    EXPECT_EQ(layout.cmdAngleBr.rect, (TwipRect{1170, 5195, 1600, 350}));
    EXPECT_TRUE(layout.cmdAngleBr.visible);
    // In worksheet mode these five controls are hidden, while CCPaste and Introduction stay.
    for (const ControlLayout* hidden : {&layout.lblchk, &layout.chkIncWinClip, &layout.cmdCopy,
                                        &layout.cmdMPaste, &layout.cmdCopyScreen}) {
        EXPECT_FALSE(hidden->visible);
    }
    EXPECT_TRUE(layout.cmdCCPaste.visible);
    EXPECT_TRUE(layout.cmdIntro.visible);
}

// The window is laid out in worksheet mode first, then resized with flags that are not worksheet,
// so any carried-over state shows in the result.
TEST(MainWindowLayout, ShortWindowsKeepTheRowsWhereTheyWere) {
    MainWindowLayout layout = LayoutMainWindow({3945, 6000}, kWorksheet);
    const MainWindowLayout before = layout;
    // At a height of 1200 twips or less, only the display's width follows the window. Every row,
    // the Paste '<>' button and the Introduction face keep their worksheet-mode values, even
    // though the new flags are not worksheet.
    ResizeMainWindow(layout, {5000, 1200}, kNotExpanding);
    EXPECT_EQ(layout.txtDisplay.rect, (TwipRect{0, 0, 5000, 5140}));  // only the width
    EXPECT_EQ(layout.txtAux.rect, before.txtAux.rect);
    EXPECT_EQ(layout.cmdCCPaste.rect, before.cmdCCPaste.rect);
    EXPECT_EQ(layout.cmdIntro.rect, before.cmdIntro.rect);
    EXPECT_TRUE(layout.cmdAngleBr.visible);
    EXPECT_EQ(layout.introFace, IntroFace::kButtonFace);

    // One twip more and the rows follow the bottom edge again.
    ResizeMainWindow(layout, {5000, 1201}, kNotExpanding);
    // 1201 - 575 - 285 = 341 for the display, and 1201 - 285 = 916 for the select buttons. This is
    // the same arithmetic as for 6000.
    EXPECT_EQ(layout.txtDisplay.rect, (TwipRect{0, 0, 5000, 341}));
    EXPECT_EQ(layout.cmdSelectCalc.rect.top, 916);
    EXPECT_FALSE(layout.cmdAngleBr.visible);
    EXPECT_EQ(layout.introFace, IntroFace::kWhite);
}

// The panel shows only when the expander runs and the panel is not limited to "only when needed".
// The four cases cover every pairing of those two flags.
TEST(MainWindowLayout, PanelShowsWhileTheExpanderRunsUnlessOnlyWhenNeeded) {
    struct Case {
        bool running, onlyWhenNeeded, visible;
    };
    const Case cases[] = {
        {true, false, true},
        {true, true, false},
        {false, false, false},
        {false, true, false},
    };
    for (const Case& c : cases) {
        // The second flag is held true so that only the running and only-when-needed flags vary.
        const LayoutFlags flags{c.running, true, false, c.onlyWhenNeeded};
        EXPECT_EQ(LayoutMainWindow({3945, 6000}, flags).panelVisible, c.visible)
            << c.running << c.onlyWhenNeeded;
    }
}

// All three calls act on the same layout. Each one sets the label's visibility whatever it was
// before: hidden in worksheet mode, shown when not expanding, hidden when expanding.
TEST(MainWindowLayout, NotExpandingShowsTheLabelOutsideWorksheetMode) {
    MainWindowLayout layout = DesignLayout();
    LayoutNotExpanding(layout, kWorksheet);
    EXPECT_FALSE(layout.lblchk.visible);
    LayoutNotExpanding(layout, kNotExpanding);
    EXPECT_TRUE(layout.lblchk.visible);
    LayoutExpanding(layout);
    EXPECT_FALSE(layout.lblchk.visible);
}

TEST(MainWindowLayout, WorksheetModeSwitchedOnWhileExpandingDropsTheLetters) {
    MainWindowLayout layout = DesignLayout();
    LayoutButtonsAndMenus(layout, kExpanding);
    // ASSERT stops the test if the letters never appeared, because the checks below would
    // otherwise pass without testing anything.
    ASSERT_TRUE(layout.cmdAtoZ[0].visible);
    // Worksheet mode with the expander still running hides all the letters. It also restores the
    // long caption and hides the label.
    LayoutWorksheetOnly(layout, {true, true, true, false});
    for (const ControlLayout& letter : layout.cmdAtoZ)
        EXPECT_FALSE(letter.visible);
    EXPECT_EQ(layout.introCaption, "Introduction");
    EXPECT_FALSE(layout.lblchk.visible);

    // Switched off again with the expander running, the label comes back too.
    LayoutWorksheetOnly(layout, kExpanding);
    for (const ControlLayout* shown : {&layout.lblchk, &layout.chkIncWinClip, &layout.cmdCopy,
                                       &layout.cmdMPaste, &layout.cmdCopyScreen}) {
        EXPECT_TRUE(shown->visible);
    }
    // Without the expander the label keeps what it had.
    layout.lblchk.visible = false;
    LayoutWorksheetOnly(layout, kNotExpanding);
    EXPECT_FALSE(layout.lblchk.visible);
}

// Expander items show only while expanding. The general items show with or without the expander
// but not in worksheet mode. The last four show in all three modes.
TEST(MainWindowLayout, MenuItemsFollowTheExpanderAndWorksheetMode) {
    struct Case {
        const char* name;
        bool expanding, notExpanding, worksheet;
    };
    const Case cases[] = {
        {"mnuLookAheadOffOn", true, false, false},
        {"mnuAutoCaps", true, false, false},
        {"mnuAllLowerCase", true, false, false},
        {"mnuSevenLetters", true, false, false},
        {"mnuDispPanel", true, false, false},
        {"mnuActiveOnlyDisp", true, false, false},
        {"mnuDispStatsTyping", true, false, false},
        {"mnuCtrlSpace", true, false, false},
        {"mnuProtect", true, false, false},
        {"mnuImport", true, false, false},
        {"mnuCustListAdd", true, false, false},
        {"mnuPWReq5", true, true, false},
        {"mnuExpandOffOn", true, true, false},
        {"mnuArrows", true, true, false},
        {"mnuPosition", true, true, false},
        {"mnuInit", true, true, false},
        {"mnuPick", true, true, false},
        {"mnuMode", true, true, false},
        {"mnuOtherHelp", true, true, false},
        {"mnuPasteConstants", true, true, true},
        {"mnuAltClip", true, true, true},
        {"mnuReturnDefPos", true, true, true},
        {"mnuSmall", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuItemVisible(c.name, kExpanding), c.expanding) << c.name;
        EXPECT_EQ(MenuItemVisible(c.name, kNotExpanding), c.notExpanding) << c.name;
        EXPECT_EQ(MenuItemVisible(c.name, kWorksheet), c.worksheet) << c.name;
    }
}

TEST(MainWindowLayout, LayoutAndMenuRuleAgreeForEveryFlagCombination) {
    // Bits 0 to 3 map onto the four flags in order, so 0..15 covers every combination.
    for (int bits = 0; bits < 16; ++bits) {
        const LayoutFlags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        const MainWindowLayout layout = LayoutMainWindow({3945, 6000}, flags);
        // More than 40 entries are required so that an empty or truncated menu list cannot pass
        // the loop without checking anything.
        ASSERT_GT(layout.menuVisible.size(), 40u);
        for (const auto& [name, visible] : layout.menuVisible)
            EXPECT_EQ(visible, MenuItemVisible(name, flags)) << name << " flags " << bits;
    }
}

// With caps lock on, the second width is 1.2 times the input, rounded to the nearest twip, and the
// first is always 60 more. For example, 1003 * 1.2 = 1203.6 gives 1204 and 1264, and 0 gives 0 and
// 60.
TEST(MainWindowLayout, PanelWidthGrowsWithCapsLock) {
    struct Case {
        std::int32_t width;
        bool capsLock;
        PanelWidths widths;
    };
    const Case cases[] = {
        {1935, false, {1995, 1935}}, {1935, true, {2382, 2322}},  // 2322 exactly
        {1003, true, {1264, 1204}},                               // 1203.6 rounds up
        {1002, true, {1262, 1202}},                               // 1202.4 rounds down
        {0, true, {60, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelWidthsFor(c.width, c.capsLock), c.widths) << c.width << " " << c.capsLock;
}

TEST(MainWindowLayout, EveryControlHasItsName) {
    const MainWindowLayout layout = DesignLayout();
    const auto controls = NamedControls(layout);
    // Two controls come before the 26 letters and ten after them, so the letters take indices 2 to
    // 27.
    ASSERT_EQ(controls.size(), 2u + 26u + 10u);
    EXPECT_EQ(controls[2].first, "cmdAtoZ(0)");
    EXPECT_EQ(controls[27].first, "cmdAtoZ(25)");
    // The second member is a pointer into the layout itself, compared by address, not a copy of
    // the control.
    EXPECT_EQ(controls[27].second, &layout.cmdAtoZ[25]);
    EXPECT_EQ(controls.back().first, "cmdSelectDisp");
}

}  // namespace
}  // namespace monitor
