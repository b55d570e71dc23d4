// The worksheet buttons on the simulated desktop: the worksheet sits in the
// focused editor, the user has just clicked a button of Tabulor's own window,
// and each command must reach the editor through its keys and the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "monitor/KeyPlayer.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/TabulorWorksheetHost.h"
#include "monitor/WorksheetCommands.h"
#include "platform/TextCodec.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "worksheet/DisplayMode.h"
#include "worksheet/VoyageNarrative.h"

namespace monitor {
namespace {

using platform::SimulatedDesktop;

// Converts to UTF-8 so that gtest failure messages and SCOPED_TRACE print readable text rather
// than char32_t code units.
std::string Utf8(const std::u32string& text) {
    return platform::ToUtf8(text);
}

// Fixture that wires one WorksheetCommands to a simulated desktop. Recording lambdas take the
// place of Tabulor's panes and window, so each test can read back what a command did to the pane,
// the warnings, the window calls and the button states.
class WorksheetButtons : public testing::Test {
  protected:
    WorksheetButtons() {
        // The second window is Tabulor's own, where buttons are clicked. Keys are aimed at the
        // editor window so they reach the worksheet even while Tabulor's window is the active one.
        tabulorWindow_ = desktop_.AddWindow("Tabulor", true);
        playerState_.targetWindow = desktop_.EditorWindow();
    }

    // The editor holds the document with the given selection, and the user
    // has moved to Tabulor's window to click a button.
    void Document(std::u32string text, std::size_t anchor, std::size_t caret) {
        desktop_.Editor().SetDocument(std::move(text));
        desktop_.Editor().Select(anchor, caret);
        desktop_.UserActivates(tabulorWindow_);
    }
    void WholeDocumentSelected(std::u32string text) {
        // The size is taken before the string is moved, because a moved-from string may be empty.
        const std::size_t size = text.size();
        Document(std::move(text), 0, size);
    }
    // Activates Tabulor's window again before each call, since a real click always comes from
    // there. It then expects the command to accept the click; a false return means the click was
    // ignored, as happens during a running cycle.
    void Click(bool (WorksheetCommands::*button)()) {
        desktop_.UserActivates(tabulorWindow_);
        EXPECT_TRUE((commands_.*button)());
    }

    const std::u32string& EditorText() { return desktop_.Editor().Document(); }
    // An absent clipboard reads as "(none)", so a failure message tells it apart from an empty
    // clipboard.
    std::u32string ClipboardText() { return desktop_.ClipboardText().value_or(U"(none)"); }

    // Panes handed to the host. The first writes the information pane, records whether braces were
    // typed literally at that moment so tests can see the state during the evaluation, then runs
    // the test's duringEvaluation_ hook. The second collects each warning.
    WorksheetPanes Panes() {
        return {[this](std::u32string_view text) {
                    information_ = text;
                    literalBracesWhileCalculating_ = playerState_.literalBraces;
                    if (duringEvaluation_) duringEvaluation_();
                },
                [this](std::u32string_view text) { warnings_.emplace_back(text); }};
    }
    // Window callbacks in the order the struct takes them: hide the auxiliary pane, focus, read
    // the information pane, clear it, and enable or disable the calculate buttons. Each one logs
    // to windowCalls_ or buttonStates_ for the tests to compare.
    WorksheetWindow Window() {
        return {[this] { windowCalls_.push_back("hide aux"); },
                [this] { windowCalls_.push_back("focus"); }, [this] { return information_; },
                [this] {
                    windowCalls_.push_back("clear");
                    information_.clear();
                },
                [this](bool enabled) { buttonStates_.push_back(enabled); }};
    }

    // Members are built in declaration order. Everything that host_ and commands_ take, and the
    // fields their lambdas write, must therefore stay declared above them.
    SimulatedDesktop desktop_;
    platform::WindowId tabulorWindow_ = platform::kNoWindow;
    KeyPlayerState playerState_;
    KeyPlayer player_{desktop_, playerState_};
    Settings settings_;
    Session session_;

    std::u32string information_;
    bool literalBracesWhileCalculating_ = false;
    // Runs whenever the evaluation writes the information pane.
    std::function<void()> duringEvaluation_;
    std::vector<std::u32string> warnings_;
    std::vector<std::string> windowCalls_;
    std::vector<bool> buttonStates_;

    // Panes() captures this. Its lambdas only run later, during commands, when every member has
    // been built.
    TabulorWorksheetHost host_{player_, settings_, session_, Panes()};
    worksheet::DisplayModeState display_;
    WorksheetCommands commands_{desktop_, player_, playerState_, host_, display_, Window()};
};

TEST_F(WorksheetButtons, CCPasteReplacesTheSelectionByItsResult) {
    struct Case {
        const char32_t* document;
        std::size_t anchor, caret;
        const char32_t* calculated;
        const char32_t* pasted;  // the result as the clipboard keeps it
    };
    // In the first case, 9 and 15 select exactly "7*8 = ": "Shopping\n" takes 9 characters and
    // "7*8 = " 6 more. In the last case, 35 covers the whole document (9 + 12 + 7 + 7). There the
    // braces get 500 + 200 = 700 and the total is 500 + 200 + 50 = 750.
    const Case cases[] = {
        // Only the selected line is the worksheet.
        {U"Shopping\n7*8 = \nafter", 9, 15, U"Shopping\n7*8 = 56.00\nafter", U"7*8 = 56.00"},
        // Selected backwards; an old total is replaced.
        {U"7*8 = 99.00", 11, 0, U"7*8 = 56.00", U"7*8 = 56.00"},
        // Lines reach the engine with CR LF and come back with LF.
        {U"Rent 500\nFood 200 {}\nFun 50\nTotal: ", 0, 35,
         U"Rent 500\nFood 200 {700.00}\nFun 50\nTotal: 750.00",
         U"Rent 500\nFood 200 {700.00}\nFun 50\nTotal: 750.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.document));
        Document(c.document, c.anchor, c.caret);
        display_.displayRequested = true;  // left over: the copy step clears it
        // Cleared for each case so that only this click's call is compared below.
        buttonStates_.clear();
        Click(&WorksheetCommands::CopyCalculatePaste);

        EXPECT_EQ(Utf8(EditorText()), Utf8(c.calculated));
        EXPECT_EQ(Utf8(ClipboardText()), Utf8(c.pasted));
        EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow());
        // The pane callback saw braces typed literally during the evaluation, and afterwards the
        // flag is false again, so literal typing lasts only for the cycle.
        EXPECT_TRUE(literalBracesWhileCalculating_);
        EXPECT_FALSE(playerState_.literalBraces);
        EXPECT_FALSE(display_.displayRequested);
        // A single call, enabling the buttons, because the worksheet is not in Display Mode.
        EXPECT_EQ(buttonStates_, std::vector<bool>{true});
        // The usage text shows the evaluation wrote the pane.
        EXPECT_TRUE(information_.starts_with(U"Tabulor memory/command usage"))
            << Utf8(information_);
        EXPECT_TRUE(warnings_.empty());
    }
}

// An editor that takes its time over each key: the copy is waited for until
// the text is on the clipboard, and the paste until the editor has fetched it.
TEST_F(WorksheetButtons, ASlowEditorIsWaitedFor) {
    using std::chrono::milliseconds;
    // Waits take their time, not their passes.
    desktop_.SetEventStep(std::chrono::microseconds(1));
    // The same worksheet is tried at three editor delays. After each click the clock is moved on
    // by the delay, so keys still queued in the editor are delivered before the text is read.
    for (const milliseconds delay : {milliseconds(0), milliseconds(250), milliseconds(900)}) {
        SCOPED_TRACE(delay.count());
        desktop_.SetEditorDelay(delay);
        WholeDocumentSelected(U"Rent 500\nFood 200 {}\nTotal: ");
        Click(&WorksheetCommands::CopyCalculatePaste);
        desktop_.Advance(delay);  // the last keys reach the editor
        EXPECT_EQ(Utf8(EditorText()), "Rent 500\nFood 200 {700.00}\nTotal: 700.00");
    }
}

TEST_F(WorksheetButtons, WindowStepsComeBeforeTheCopy) {
    struct Case {
        const char32_t* pane;
        bool emptied;
    };
    // Both emptied cases begin with "The MultiP", while the lower-case "the MultiPaste" is kept,
    // so the match on that start is case-sensitive. The usage text a calculation leaves is kept as
    // well.
    const Case cases[] = {
        {U"The MultiPaste Clipboard holds 3 clips", true},
        {U"The MultiP", true},
        {U"the MultiPaste", false},
        {U"Tabulor memory/command usage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.pane));
        // An empty selection: the engine leaves the pane alone.
        Document(U"5 + 5", 0, 0);
        // Seeds the pane as if an earlier command had left this text.
        information_ = c.pane;
        windowCalls_.clear();
        Click(&WorksheetCommands::CopyCalculatePaste);
        const std::vector<std::string> expected =
            c.emptied ? std::vector<std::string>{"hide aux", "focus", "clear"}
                      : std::vector<std::string>{"hide aux", "focus"};
        // "hide aux" and "focus" come first in every case; "clear" follows only when the pane was
        // emptied.
        EXPECT_EQ(windowCalls_, expected);
        // When the pane is not cleared it keeps the seeded text.
        EXPECT_EQ(information_.empty(), c.emptied);
    }
}

// The caret sits at 3 with nothing selected, yet the whole document is calculated, so the command
// does the selecting itself.
TEST_F(WorksheetButtons, SelectAllAndCalculateTakesTheWholeDocument) {
    Document(U"Rent 500\nFood 200 {}\nFun 50\nTotal: ", 3, 3);
    Click(&WorksheetCommands::SelectAllAndCalculate);
    EXPECT_EQ(Utf8(EditorText()), "Rent 500\nFood 200 {700.00}\nFun 50\nTotal: 750.00");
    EXPECT_EQ(buttonStates_, std::vector<bool>{true});
}

TEST_F(WorksheetButtons, DisplayAndBackRestoresTheCalculatedWorksheet) {
    // The displayed form drops "*" and "[!note]" but keeps the lines. The calculated text is what
    // switching back must restore.
    const std::u32string worksheetText = U"Apples 5*1.20\nPears 3\n[!note] Total = ";
    const std::string calculated = "Apples 5*1.20\nPears 3\n[!note] Total = 9.00";
    // What the user does to the displayed text before switching back.
    const std::vector<std::function<void()>> edits = {
        [] {},
        [this] { desktop_.Editor().SetDocument(EditorText() + U"\nadded by hand 100"); },
        [this] { desktop_.Editor().SetDocument(U"x"); },
    };
    // Each edit is made while in Display Mode, and every case expects the same calculated
    // worksheet after switching back, so the restore does not depend on the displayed text.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        Document(worksheetText, 2, 2);
        buttonStates_.clear();
        Click(&WorksheetCommands::SelectAllAndDisplay);

        const std::u32string displayed = EditorText();
        // "Apples 5 " has a space where "*" stood, and the ending keeps the result while the
        // "[!note]" before " Total" is gone.
        EXPECT_TRUE(displayed.starts_with(U"Apples 5 ")) << Utf8(displayed);
        EXPECT_TRUE(displayed.ends_with(U"\nPears 3\n Total = 9.00")) << Utf8(displayed);
        EXPECT_EQ(displayed.find_first_of(U"*[]"), std::u32string::npos) << Utf8(displayed);
        EXPECT_TRUE(information_.starts_with(U"Your Tabulor is in Display Mode."));
        EXPECT_TRUE(display_.InDisplayMode());
        EXPECT_FALSE(display_.displayRequested);

        edits[i]();
        // The caret is moved to 0 with nothing selected, so the second click must select the whole
        // document again by itself.
        desktop_.Editor().Select(0, 0);
        Click(&WorksheetCommands::SelectAllAndDisplay);
        EXPECT_EQ(Utf8(EditorText()), calculated);
        EXPECT_TRUE(information_.starts_with(U"Your Tabulor is safely back in Working Mode."));
        EXPECT_FALSE(display_.InDisplayMode());
        // "CCPaste" and "Select All and Calculate" are off in Display Mode only.
        EXPECT_EQ(buttonStates_, (std::vector<bool>{false, true}));
    }
}

TEST_F(WorksheetButtons, HighAndUltraPrecisionWorksheetsTakeTheirEngines) {
    struct Case {
        const char32_t* worksheetText;
        std::size_t threes;  // figures of 1/3 in the grand total
    };
    // The count is the number of figures after "0." in the pasted 1/3: 15 with the default engine
    // and "<dp f>", 28 under "<hp>", the given figures under "<up N>" written with a space, and 50
    // for "<up>" or "<up60>".
    const Case cases[] = {
        {U"Third <dp f> 1/3 = ", 15}, {U"<hp> <dp f> 1/3 = ", 28},
        {U"<up 60> 1/3 = ", 60},      {U"<up 80> 1/3 = ", 80},
        {U"<up60> 1/3 = ", 50},  // no space: the default figures
        {U"<up> 1/3 = ", 50},         {U"<up 60> <hp> <dp f> 1/3 = ", 28},  // "<hp>" wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.worksheetText));
        WholeDocumentSelected(c.worksheetText);
        Click(&WorksheetCommands::CopyCalculatePaste);
        const std::u32string& text = EditorText();
        // ASSERT rather than EXPECT, because the substr below assumes the worksheet text is still
        // the prefix.
        ASSERT_TRUE(text.starts_with(c.worksheetText)) << Utf8(text);
        // Everything after the worksheet text is the pasted total.
        const std::u32string total = text.substr(std::u32string_view(c.worksheetText).size());
        EXPECT_EQ(total, U"0." + std::u32string(c.threes, U'3')) << Utf8(total);
    }
}

TEST_F(WorksheetButtons, PasteAngleBracketsLeavesTheCaretBetween) {
    for (const bool literalBraces : {false, true}) {
        SCOPED_TRACE(literalBraces);
        // Caret at 8, the end of "Total = ". The pasted "<>" leaves the caret at 9, between the
        // brackets.
        Document(U"Total = ", 8, 8);
        // Pasting the brackets must leave the literal-brace flag as it found it, in both states.
        playerState_.literalBraces = literalBraces;
        windowCalls_.clear();
        Click(&WorksheetCommands::PasteAngleBrackets);
        EXPECT_EQ(Utf8(EditorText()), "Total = <>");
        EXPECT_EQ(desktop_.Editor().Caret(), 9u);
        EXPECT_EQ(playerState_.literalBraces, literalBraces);
        // Only "focus": this command neither hides the aux pane nor clears the pane, and it never
        // touches the button states.
        EXPECT_EQ(windowCalls_, std::vector<std::string>{"focus"});
        EXPECT_TRUE(buttonStates_.empty());
    }
}

TEST_F(WorksheetButtons, CapsLockIsSwitchedOffFirst) {
    for (const bool capsLock : {false, true}) {
        SCOPED_TRACE(capsLock);
        WholeDocumentSelected(U"7*8 = ");
        desktop_.SetCapsLock(capsLock);
        // Clears the key log so that only this click's keys are searched.
        desktop_.ClearSent();
        Click(&WorksheetCommands::CopyCalculatePaste);
        EXPECT_FALSE(desktop_.CapsLockOn());
        EXPECT_EQ(Utf8(EditorText()), "7*8 = 56.00");
        const std::string keys = desktop_.SentKeys();
        // The log is a string of "+code " entries. The entry searched for as caps must appear only
        // when Caps Lock was on, and then before the Ctrl+C pair.
        const std::size_t caps = keys.find("+20 ");
        EXPECT_EQ(caps != std::string::npos, capsLock) << keys;
        if (capsLock) {
            EXPECT_LT(caps, keys.find("+17 +67 ")) << keys;  // before Ctrl+C
        }
    }
}

TEST_F(WorksheetButtons, AnEmptySelectionPastesAnEmptyResult) {
    // Caret at 1 with nothing selected.
    Document(U"abc 5", 1, 1);
    // The count is taken before the click, so the check below sees exactly the reads this click
    // caused.
    const int reads = desktop_.Editor().ClipboardReads();
    Click(&WorksheetCommands::CopyCalculatePaste);
    EXPECT_EQ(Utf8(EditorText()), "abc 5");
    EXPECT_EQ(desktop_.Editor().ClipboardReads(), reads + 1);  // Ctrl+V came
    // An empty string, not an absent clipboard: the empty result is still put on the clipboard and
    // pasted.
    EXPECT_EQ(desktop_.ClipboardText(), std::u32string());
    EXPECT_EQ(buttonStates_, std::vector<bool>{true});
}

TEST_F(WorksheetButtons, AFailingClipboardLeavesTheDocumentAlone) {
    struct Case {
        const char* name;
        bool failsForTheCopy;  // otherwise from the calculation on
    };
    const Case cases[] = {{"from the start", true}, {"from the paste on", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string text = U"Rent 500\nFood 200 {}\nTotal: ";
        WholeDocumentSelected(text);
        // With false, the clipboard works for the copy and the hook below breaks it once the
        // evaluation writes the pane. With true it fails from the start, and the hook only sets
        // what is already set.
        desktop_.SetClipboardFails(c.failsForTheCopy);
        duringEvaluation_ = [this] { desktop_.SetClipboardFails(true); };
        Click(&WorksheetCommands::CopyCalculatePaste);
        // Reset before the next case so the hook cannot fire in it; the clipboard is also made to
        // work again.
        duringEvaluation_ = nullptr;
        desktop_.SetClipboardFails(false);
        EXPECT_EQ(Utf8(EditorText()), Utf8(text));
        EXPECT_TRUE(warnings_.empty());
        // After a failure the command is no longer running, so the next click is not refused, and
        // the literal-brace flag is back to false.
        EXPECT_FALSE(commands_.Running());
        EXPECT_FALSE(playerState_.literalBraces);
    }
}

TEST_F(WorksheetButtons, LongWorksheetsEndAtTheEngineLimit) {
    // "Item 1" and a line break: 7 characters in the editor, 8 with the CR LF
    // the engine counts. Its limit is 32,767 characters.
    const auto worksheetOf = [](std::size_t lines) {
        std::u32string text;
        for (std::size_t i = 0; i < lines; ++i)
            text += U"Item 1\n";
        return text + U"Total = ";
    };
    struct Case {
        std::size_t lines;
        const char32_t* total;  // nothing when the result is empty
    };
    // 4000 lines are 28,008 characters in the editor and 32,008 for the engine, which is within
    // its limit. 4100 lines are 32,808 for the engine, which is over it.
    const Case cases[] = {
        {4000, U"Total = 4,000.00"},  // 32,008 characters
        {4100, nullptr},              // 28,708 in the editor, 32,808 for the engine
        {14'286, nullptr},            // 100,010 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::u32string text = worksheetOf(c.lines);
        WholeDocumentSelected(text);
        Click(&WorksheetCommands::CopyCalculatePaste);
        if (c.total != nullptr) {
            // The total adds "4,000.00", 8 characters, to the worksheet.
            EXPECT_EQ(EditorText().size(), text.size() + 8);
            EXPECT_TRUE(EditorText().ends_with(c.total));
        } else {
            // An empty result: this editor keeps the selection on an empty paste.
            EXPECT_EQ(EditorText(), text);
            // The over-limit cases still leave an empty string on the clipboard.
            EXPECT_EQ(desktop_.ClipboardText(), std::u32string());
        }
    }
}

TEST_F(WorksheetButtons, TheVoyageIsTypedAsSeparateLines) {
    WholeDocumentSelected(U"Trip <gdr moon> 5 + 5 = ");
    Click(&WorksheetCommands::CopyCalculatePaste);
    // The narrative replaces the selection as it is typed; the result, which
    // ends at the command, is pasted after it.
    const std::u32string narrative = platform::ToLf(worksheet::VoyageNarrative(U"moon"));
    // The editor holds LF line breaks, hence ToLf. The " 5 + 5 = " after the command is not in the
    // editor at all.
    EXPECT_EQ(Utf8(EditorText()), Utf8(narrative + U"Trip <gdr moon>"));
    EXPECT_TRUE(EditorText().starts_with(
        U"\n1G DRIVE SPACE VOYAGE:\n\nOn this voyage to the Moon, 0.239 million miles away, "))
        << Utf8(EditorText());
    // No CR reaches the editor.
    EXPECT_EQ(EditorText().find(U'\r'), std::u32string::npos);
}

TEST_F(WorksheetButtons, TheHostTypesEveryLineBreakAsOneEnter) {
    Document(U"", 0, 0);
    playerState_.literalBraces = true;  // as during an evaluation
    // "\r", "\r\n" and "\n" each become one line break. With literal braces on, "{N1}" arrives as
    // those four characters.
    host_.TypeText(U"a\rb\r\nc\nd{N1}");
    EXPECT_EQ(Utf8(EditorText()), "a\nb\nc\nd{N1}");
    // Typing brings the editor to the front, away from the Tabulor window that Document()
    // activated.
    EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow());
}

TEST_F(WorksheetButtons, ButtonStatesFollowDisplayMode) {
    WholeDocumentSelected(U"2 + 2 = ");
    Click(&WorksheetCommands::CopyCalculatePaste);
    Click(&WorksheetCommands::SelectAllAndDisplay);
    // In Display Mode any calculation brings the worksheet back.
    Click(&WorksheetCommands::SelectAllAndCalculate);
    EXPECT_EQ(Utf8(EditorText()), "2 + 2 = 4.00");
    Click(&WorksheetCommands::SelectAllAndDisplay);
    // One entry per click: enabled after CCPaste, disabled on entering Display Mode, enabled when
    // the calculation leaves it, and disabled again.
    EXPECT_EQ(buttonStates_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WorksheetButtons, ASecondClickDuringACycleIsIgnored) {
    WholeDocumentSelected(U"7*8 = ");
    std::vector<bool> accepted;
    bool runningInside = false;
    // Runs inside the first click's evaluation, while a cycle is under way; every nested call must
    // be refused.
    duringEvaluation_ = [&] {
        runningInside = commands_.Running();
        accepted.push_back(commands_.CopyCalculatePaste());
        accepted.push_back(commands_.SelectAllAndCalculate());
        accepted.push_back(commands_.SelectAllAndDisplay());
        accepted.push_back(commands_.PasteAngleBrackets());
    };
    Click(&WorksheetCommands::CopyCalculatePaste);
    EXPECT_TRUE(runningInside);
    EXPECT_EQ(accepted, std::vector<bool>(4, false));
    EXPECT_EQ(Utf8(EditorText()), "7*8 = 56.00");
    // Only the first click's enable call is logged; the refused calls added none.
    EXPECT_EQ(buttonStates_, std::vector<bool>{true});
    EXPECT_FALSE(display_.InDisplayMode());
    EXPECT_FALSE(commands_.Running());

    duringEvaluation_ = nullptr;
    Click(&WorksheetCommands::SelectAllAndCalculate);  // the next click works again
    // The worksheet was already calculated, so calculating it again leaves it unchanged.
    EXPECT_EQ(Utf8(EditorText()), "7*8 = 56.00");
}

TEST_F(WorksheetButtons, PermanentDecimalPlacesGoToTheSettings) {
    // "<dpp 3>" shows three places, giving 0.125, and stores "3" as the worksheet number format.
    // It also marks the settings changed so that they are saved.
    WholeDocumentSelected(U"Eighth <dpp 3> 1/8 = ");
    Click(&WorksheetCommands::CopyCalculatePaste);
    EXPECT_EQ(Utf8(EditorText()), "Eighth <dpp 3> 1/8 = 0.125");
    EXPECT_EQ(settings_.worksheetNumberFormat, "3");
    EXPECT_TRUE(session_.settingsChanged);
}

// The local time of the host's clock, in a zone two hours east of UTC.
TEST(TabulorWorksheetHost, NowIsTheClocksLocalTime) {
    // The value is copied into a string, because a later setenv may invalidate the pointer getenv
    // returned.
    const char* savedZone = std::getenv("TZ");
    const std::string saved = savedZone != nullptr ? savedZone : "";
    // In POSIX TZ syntax, "XST-2" is a zone named XST two hours ahead of UTC; tzset makes the C
    // library's local time use it.
    setenv("TZ", "XST-2", 1);
    tzset();

    platform::SimulatedDesktop desktop;
    KeyPlayerState state;
    KeyPlayer player(desktop, state);
    Settings settings;
    Session session;
    struct Case {
        std::time_t utc;
        worksheet::LocalDateTime local;
    };
    // The weekday counts Sunday as 0: the Friday case expects 5, and 31 December 2023, a Sunday,
    // expects 0. The second case only moves the hour within the same day.
    const Case cases[] = {
        // 2024-02-29 23:30:15 UTC, a Thursday: Friday the 1st of March here.
        {1709249415, {2024, 3, 1, 1, 30, 15, 5}},
        // 2023-12-31 21:59:59 UTC: the last second of the year here.
        {1704059999, {2023, 12, 31, 23, 59, 59, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        // The host gets no panes and a clock returning the case's instant, so Now() depends only
        // on that instant and TZ.
        const TabulorWorksheetHost host(player, settings, session, {}, [&] {
            return std::chrono::system_clock::from_time_t(c.utc);
        });
        const worksheet::LocalDateTime now = host.Now();
        // EXPECT rather than ASSERT, so a failing case still reaches the TZ restore below.
        EXPECT_EQ(now.year, c.local.year);
        EXPECT_EQ(now.month, c.local.month);
        EXPECT_EQ(now.day, c.local.day);
        EXPECT_EQ(now.hour, c.local.hour);
        EXPECT_EQ(now.minute, c.local.minute);
        EXPECT_EQ(now.second, c.local.second);
        EXPECT_EQ(now.weekday, c.local.weekday);
    }

    // Restores TZ as it was found, unsetting it if it was absent, so later tests in the process
    // see the usual local time.
    if (savedZone != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace monitor
