// The in-memory desktop: key latches, the clock, windows, the clipboard and
// the text editor that has the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace platform {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using namespace vk;

// A key with the modifiers held around it.
struct Stroke {
    VirtualKey key = 0;
    bool shift = false;
    bool control = false;
};

class SimulatedDesktopTest : public ::testing::Test {
  protected:
    // Sends the stroke as the program would, then lets the editor catch up.
    void Send(const Stroke& stroke) {
        // Modifiers go down before the key and come up after it in reverse order, Shift before
        // Control. This way the key's down and up both fall while the modifiers are held.
        if (stroke.control) desktop_.SendKey(kControl, true);
        if (stroke.shift) desktop_.SendKey(kShift, true);
        desktop_.SendKey(stroke.key, true);
        desktop_.SendKey(stroke.key, false);
        if (stroke.shift) desktop_.SendKey(kShift, false);
        if (stroke.control) desktop_.SendKey(kControl, false);
        // Sent keys are only queued until ProcessEvents lets the editor handle them. Each call
        // also moves the clock one event step, 1 ms unless SetEventStep changes it.
        desktop_.ProcessEvents();
    }

    // The letter's character code is used as its virtual key, so callers pass upper-case letters:
    // 'A' is 65.
    void Control(char letter) { Send({static_cast<VirtualKey>(letter), false, true}); }

    // Types each character with the key the layout has for it.
    void Type(std::u32string_view text) {
        // ASSERT_TRUE in a void helper returns only from Type, so a test goes on after a character
        // without a key. Shift comes from the layout and Control is never held.
        for (const char32_t c : text) {
            const auto stroke = desktop_.KeyForCharacter(c);
            ASSERT_TRUE(stroke.has_value()) << "no key for " << static_cast<unsigned>(c);
            Send({stroke->key, stroke->shift, false});
        }
    }

    SimulatedDesktop desktop_;
    // Bound once to the editor inside desktop_. Members are initialised in declaration order, so
    // desktop_ must stay declared above this reference.
    VirtualEditor& editor_ = desktop_.Editor();
};

// --- Key state

TEST_F(SimulatedDesktopTest, ShortPressIsSeenOnceAndHeldKeyStaysDown) {
    // Times are absolute from clock zero: Q is down from 5 to 8 ms, W from 12 to 20 ms.
    desktop_.ScheduleUserKey(milliseconds(5), 'Q', true);
    desktop_.ScheduleUserKey(milliseconds(8), 'Q', false);
    desktop_.ScheduleUserKey(milliseconds(12), 'W', true);
    desktop_.ScheduleUserKey(milliseconds(20), 'W', false);

    desktop_.Sleep(milliseconds(10));
    // The fields are down, then pressedSinceLastRead. At 10 ms Q is up again, but its short press
    // is still latched. The first read clears the latch, so the second read sees nothing.
    EXPECT_EQ(desktop_.ReadKeyState('Q'), (KeyState{false, true}));
    EXPECT_EQ(desktop_.ReadKeyState('Q'), (KeyState{false, false}));

    desktop_.Sleep(milliseconds(5));
    // At 15 ms W is held, so down stays true on every read while the latch clears after the first.
    EXPECT_EQ(desktop_.ReadKeyState('W'), (KeyState{true, true}));
    EXPECT_EQ(desktop_.ReadKeyState('W'), (KeyState{true, false}));
    desktop_.Sleep(milliseconds(10));
    // At 25 ms W was released at 20 ms, and its latch was already read.
    EXPECT_EQ(desktop_.ReadKeyState('W'), (KeyState{false, false}));
    // A key nobody touched.
    EXPECT_EQ(desktop_.ReadKeyState('E'), (KeyState{false, false}));
}

TEST_F(SimulatedDesktopTest, EachKeyHasItsOwnLatch) {
    // Two taps before any read: neither key's read clears the other's latch.
    desktop_.UserTap('A');
    desktop_.UserTap('B');
    EXPECT_TRUE(desktop_.ReadKeyState('A').pressedSinceLastRead);
    EXPECT_TRUE(desktop_.ReadKeyState('B').pressedSinceLastRead);
}

TEST_F(SimulatedDesktopTest, GenericAndSidedModifiers) {
    struct Case {
        VirtualKey pressed;
        VirtualKey read;
        KeyState expected;
    };
    // Each row is the key pressed, the key read, and the state expected. Generic Shift reads
    // either side's press. Left Shift sees a generic Shift press but not a Right Shift one, and
    // Right Shift does not see a generic press. No modifier reads another modifier's press.
    const Case cases[] = {
        {kShift, kShift, {true, true}},
        {kShift, kLeftShift, {true, true}},
        {kShift, kRightShift, {false, false}},
        {kLeftShift, kShift, {true, true}},
        {kRightShift, kShift, {true, true}},
        {kRightShift, kLeftShift, {false, false}},
        {kLeftControl, kControl, {true, true}},
        {kControl, kShift, {false, false}},
        {kLeftControl, kLeftShift, {false, false}},
    };
    for (const Case& c : cases) {
        // A new desktop per case keeps one case's latches out of the next. Scheduling at Now()
        // makes the press visible to the read at once, without a Sleep.
        SimulatedDesktop desktop;
        desktop.ScheduleUserKey(desktop.Now(), c.pressed, true);
        EXPECT_EQ(desktop.ReadKeyState(c.read), c.expected)
            << "pressed " << int{c.pressed} << ", read " << int{c.read};
    }
}

TEST_F(SimulatedDesktopTest, KeysTheProgramSendsSetTheLatchToo) {
    // Keys the program sends set the latch just as the user's do.
    desktop_.SendKey('K', true);
    desktop_.SendKey('K', false);
    desktop_.SendMouseButton(MouseButton::kRight, true);
    desktop_.SendMouseButton(MouseButton::kRight, false);
    EXPECT_EQ(desktop_.ReadKeyState('K'), (KeyState{false, true}));
    // The right mouse button, read through key code 2, has the same latch.
    EXPECT_EQ(desktop_.ReadKeyState(2), (KeyState{false, true}));
    EXPECT_FALSE(desktop_.ReadKeyState('K').pressedSinceLastRead);

    // SentKeys lists only key events: '+' for down, '-' for up, then the decimal code ('K' is 75).
    // Sent() holds all four events, so the right button's down is at index 2.
    EXPECT_EQ(desktop_.SentKeys(), "+75 -75");
    ASSERT_EQ(desktop_.Sent().size(), 4u);
    EXPECT_EQ(desktop_.Sent()[2].kind, SentEvent::Kind::kMouseButton);
    EXPECT_EQ(desktop_.Sent()[2].button, MouseButton::kRight);
    EXPECT_TRUE(desktop_.Sent()[2].down);
}

TEST_F(SimulatedDesktopTest, UnforgottenKeysStayLatched) {
    // One Shift+A press latches both kShift and kLeftShift. The list also holds 'A' and the tapped
    // 'U', in the order shown.
    Type(U"A");  // Shift and A
    desktop_.UserTap('U');
    EXPECT_EQ(desktop_.LatchedKeys(), (std::vector<VirtualKey>{kShift, 'A', 'U', kLeftShift}));
    desktop_.ReadKeyState('A');
    // Reading 'A' and generic Shift clears those two latches only.
    desktop_.ReadKeyState(kShift);
    // Left Shift was never read: a forget of the generic key alone leaves it.
    EXPECT_EQ(desktop_.LatchedKeys(), (std::vector<VirtualKey>{'U', kLeftShift}));
}

TEST_F(SimulatedDesktopTest, CapsLockTogglesOnEachPress) {
    EXPECT_FALSE(desktop_.CapsLockOn());
    // The tap's press toggles Caps Lock on.
    desktop_.UserTap(kCapsLock);
    EXPECT_TRUE(desktop_.CapsLockOn());
    // A repeat while it is held does not toggle it again.
    desktop_.ScheduleUserKey(desktop_.Now(), kCapsLock, true);
    EXPECT_TRUE(desktop_.CapsLockOn());
    desktop_.Sleep(milliseconds(100));
    // By 100 ms later the key reads as up, so the Send below is a new press and toggles Caps Lock
    // off.
    EXPECT_FALSE(desktop_.ReadKeyState(kCapsLock).down);
    Send({kCapsLock});
    EXPECT_FALSE(desktop_.CapsLockOn());
}

// --- Clock

TEST_F(SimulatedDesktopTest, ClockMovesOnlyWhenTheProgramWaits) {
    // The clock starts at zero and moves only through Sleep, WaitForEvents and ProcessEvents.
    EXPECT_EQ(desktop_.Now(), microseconds(0));
    desktop_.Sleep(milliseconds(250));
    EXPECT_EQ(desktop_.Now(), milliseconds(250));
    desktop_.ProcessEvents();
    // One default event step: 250 ms becomes 251 ms.
    EXPECT_EQ(desktop_.Now(), milliseconds(251));
    desktop_.SetEventStep(microseconds(10));
    desktop_.ProcessEvents();
    // With a 10 µs step: 251000 + 10 = 251010 µs.
    EXPECT_EQ(desktop_.Now(), microseconds(251010));
    // Sending a key and reading key state leave the clock where it is.
    desktop_.SendKey('A', true);
    desktop_.ReadKeyState('A');
    EXPECT_EQ(desktop_.Now(), microseconds(251010));
}

TEST_F(SimulatedDesktopTest, ScheduledKeysHappenAtTheirTime) {
    desktop_.ScheduleUserKey(milliseconds(10), 'A', true);
    // At 9 ms the key's time is not reached. Sleeping to exactly 10 ms delivers it, and the editor
    // handles it in the same Sleep, typing a lower-case a since Shift is up.
    desktop_.Sleep(milliseconds(9));
    EXPECT_FALSE(desktop_.ReadKeyState('A').down);
    desktop_.Sleep(milliseconds(1));
    EXPECT_TRUE(desktop_.ReadKeyState('A').down);
    EXPECT_EQ(editor_.Document(), U"a");
}

TEST_F(SimulatedDesktopTest, WaitingForEventsEndsAtTheNextKeyOrTheLimit) {
    // With nothing scheduled, the wait runs its full 100 ms. From 100 ms, a key due at 130 ms ends
    // the next wait there, 70 ms short of its 200 ms limit.
    desktop_.WaitForEvents(milliseconds(100));
    EXPECT_EQ(desktop_.Now(), milliseconds(100));
    desktop_.ScheduleUserKey(milliseconds(130), 'B', true);
    desktop_.WaitForEvents(milliseconds(100));
    EXPECT_EQ(desktop_.Now(), milliseconds(130));
    EXPECT_TRUE(desktop_.ReadKeyState('B').pressedSinceLastRead);
}

// --- Typing into the editor

TEST_F(SimulatedDesktopTest, TypesPrintableAscii) {
    std::u32string all;
    // All 95 characters from space to tilde, each typed through its layout key.
    for (char32_t c = U' '; c <= U'~'; ++c)
        all += c;
    Type(all);
    EXPECT_EQ(editor_.Document(), all);
}

TEST_F(SimulatedDesktopTest, ShiftAndCapsLockOnLettersDigitsAndPunctuation) {
    struct Case {
        bool capsLock;
        Stroke stroke;
        std::u32string expected;
    };
    // Caps Lock inverts Shift for letters only. Digits and the punctuation keys 0xBA and 0xDE
    // follow Shift alone. A letter with Control held types nothing.
    const Case cases[] = {
        {false, {'A'}, U"a"},
        {false, {'A', true}, U"A"},
        {true, {'A'}, U"A"},
        {true, {'A', true}, U"a"},
        {true, {'5'}, U"5"},
        {true, {'5', true}, U"%"},
        {true, {0xBA}, U";"},
        {false, {0xDE, true}, U"\""},
        {false, {kTab}, U"\t"},
        {false, {kEnter}, U"\n"},
        {false, {'A', false, true}, U""},
    };
    for (const Case& c : cases) {
        // The document is emptied and Caps Lock set directly for each case, so the cases stay
        // independent.
        editor_.SetDocument(U"");
        desktop_.SetCapsLock(c.capsLock);
        Send(c.stroke);
        EXPECT_EQ(editor_.Document(), c.expected)
            << "key " << int{c.stroke.key} << " shift " << c.stroke.shift << " caps " << c.capsLock;
    }
}

TEST_F(SimulatedDesktopTest, EditingKeys) {
    struct Case {
        std::u32string document;
        std::size_t anchor;
        std::size_t caret;
        std::vector<Stroke> strokes;
        std::u32string expected;
        std::size_t expectedCaret;
        std::u32string expectedSelection;
    };
    // A selection (anchor differs from caret) is removed whole by Backspace, Delete or a typed
    // character, whichever side the caret is on. Plain Left or Right collapses it to its start or
    // end. Shift+Left extends from the anchor: in "abc" from 3, two presses give caret 1 and "bc"
    // selected.
    const Case cases[] = {
        {U"abc", 3, 3, {{kBackspace}}, U"ab", 2, U""},
        {U"abc", 0, 0, {{kBackspace}}, U"abc", 0, U""},
        {U"abc", 1, 1, {{kDelete}}, U"ac", 1, U""},
        {U"abc", 3, 3, {{kDelete}}, U"abc", 3, U""},
        {U"abc", 0, 2, {{kBackspace}}, U"c", 0, U""},
        {U"abc", 2, 0, {{kDelete}}, U"c", 0, U""},
        {U"abc", 0, 2, {{'X', true}}, U"Xc", 1, U""},
        {U"abc", 0, 0, {{kLeft}}, U"abc", 0, U""},
        {U"abc", 1, 1, {{kRight}, {kRight}, {kRight}}, U"abc", 3, U""},
        {U"abc", 3, 3, {{kLeft, true}, {kLeft, true}}, U"abc", 1, U"bc"},
        {U"abc", 1, 3, {{kLeft}}, U"abc", 1, U""},
        {U"abc", 1, 3, {{kRight}}, U"abc", 3, U""},
        {U"ab\ncd", 4, 4, {{kHome}}, U"ab\ncd", 3, U""},
        {U"ab\ncd", 3, 3, {{kEnd}}, U"ab\ncd", 5, U""},
        {U"ab\ncd", 4, 4, {{kHome, true}}, U"ab\ncd", 3, U"c"},
        {U"ab\ncd", 4, 4, {{kHome, false, true}}, U"ab\ncd", 0, U""},
        {U"ab\ncd", 1, 1, {{kEnd, false, true}}, U"ab\ncd", 5, U""},
        {U"ab\ncd", 5, 5, {{kUp}}, U"ab\ncd", 2, U""},
        {U"abcd\nx", 3, 3, {{kDown}}, U"abcd\nx", 6, U""},
        {U"ab\ncdef", 1, 1, {{kDown}}, U"ab\ncdef", 4, U""},
        {U"ab\ncd", 1, 1, {{kUp}}, U"ab\ncd", 0, U""},
        {U"ab\ncd", 4, 4, {{kDown}}, U"ab\ncd", 5, U""},
        {U"ab", 1, 1, {{kEnter}, {kTab}}, U"a\n\tb", 3, U""},
    };
    // Up and Down keep the column but clamp it to the line. In "ab\ncd", Up from 5 (column 2)
    // lands at 2. In "abcd\nx", Down from 3 lands at 6, the short line's end. Up on the first line
    // goes to 0, and Down on the last line goes to its end.
    for (const Case& c : cases) {
        editor_.SetDocument(c.document);
        editor_.Select(c.anchor, c.caret);
        for (const Stroke& s : c.strokes)
            Send(s);
        // The trace is added after the strokes but before the checks, and names each case by its
        // starting caret and first key.
        SCOPED_TRACE(::testing::Message() << "case starting with caret " << c.caret << " and key "
                                          << int{c.strokes.front().key});
        EXPECT_EQ(editor_.Document(), c.expected);
        EXPECT_EQ(editor_.Caret(), c.expectedCaret);
        EXPECT_EQ(editor_.SelectedText(), c.expectedSelection);
    }
}

TEST_F(SimulatedDesktopTest, SelectAllCopyCutPasteAndUndo) {
    Type(U"one two");
    Control('A');
    EXPECT_EQ(editor_.SelectedText(), U"one two");
    Control('C');
    EXPECT_EQ(desktop_.ClipboardText(), U"one two");
    EXPECT_EQ(editor_.Document(), U"one two");

    // The selection runs from 0 to 7 with the caret at 7. Three Shift+Left presses leave "one "
    // selected, and the cut leaves "two".
    Send({kLeft, true});  // shrinks the selection from its end
    Send({kLeft, true});
    Send({kLeft, true});
    Control('X');
    EXPECT_EQ(editor_.Document(), U"two");
    EXPECT_EQ(desktop_.ClipboardText(), U"one ");

    Send({kEnd});
    // The caret is at the end, so two pastes give "two" + "one " + "one ".
    Control('V');
    Control('V');
    EXPECT_EQ(editor_.Document(), U"twoone one ");
    // Each paste undoes as one step. Undoing the second leaves the caret at 7, the end of "twoone
    // ".
    Control('Z');
    EXPECT_EQ(editor_.Document(), U"twoone ");
    EXPECT_EQ(editor_.Caret(), 7u);
    // These undo the first paste and then the cut. Further undos take back the typing one
    // character at a time.
    Control('Z');
    Control('Z');
    EXPECT_EQ(editor_.Document(), U"one two");
    Control('Z');  // the typed "o"
    EXPECT_EQ(editor_.Document(), U"one tw");
}

TEST_F(SimulatedDesktopTest, CopyingGivesLineFeeds) {
    // '\r' is typed with Enter, and the editor stores a line feed. Copying then gives the
    // clipboard "\n" as well.
    Type(U"a\rb");
    EXPECT_EQ(editor_.Document(), U"a\nb");
    Control('A');
    Control('C');
    EXPECT_EQ(desktop_.ClipboardText(), U"a\nb");
}

TEST_F(SimulatedDesktopTest, EditorReadsTheClipboardOnlyWhenItHandlesCtrlV) {
    desktop_.SetClipboardText(U"early", false);
    desktop_.SendKey(kControl, true);
    desktop_.SendKey('V', true);
    desktop_.SendKey('V', false);
    desktop_.SendKey(kControl, false);
    // Changed before the editor got to the keys: the editor pastes the change.
    desktop_.SetClipboardText(U"late", false);
    // The count shows the clipboard is read only when the editor handles the keys inside
    // ProcessEvents, not when they are sent.
    EXPECT_EQ(editor_.ClipboardReads(), 0);
    desktop_.ProcessEvents();
    EXPECT_EQ(editor_.ClipboardReads(), 1);
    EXPECT_EQ(editor_.Document(), U"late");
}

TEST_F(SimulatedDesktopTest, SlowEditorHandlesKeysAfterItsDelay) {
    // Control('V') moves the clock 1 ms. At 11 ms the paste is still pending, and at 21 ms the 20
    // ms delay has passed.
    desktop_.SetEditorDelay(milliseconds(20));
    desktop_.SetClipboardText(U"x", false);
    Control('V');
    desktop_.Sleep(milliseconds(10));
    EXPECT_EQ(editor_.Document(), U"");
    desktop_.Sleep(milliseconds(10));
    EXPECT_EQ(editor_.Document(), U"x");
}

// --- Clipboard

TEST_F(SimulatedDesktopTest, FailingClipboard) {
    // This content is set before failing is switched on. While failing, every clipboard call
    // reports failure. After failing is switched off, "kept" is still there, so the editor's
    // Ctrl+C wrote nothing.
    ASSERT_TRUE(desktop_.SetClipboardText(U"kept", false));
    Type(U"doc");
    desktop_.SetClipboardFails(true);
    EXPECT_FALSE(desktop_.ClipboardText().has_value());
    EXPECT_FALSE(desktop_.SetClipboardText(U"new", false));
    EXPECT_FALSE(desktop_.ClearClipboard());
    EXPECT_FALSE(desktop_.SaveClipboard().has_value());
    EXPECT_FALSE(desktop_.RestoreClipboard(ClipboardContent()));
    // The editor can neither paste nor copy.
    Control('V');
    EXPECT_EQ(editor_.Document(), U"doc");
    Control('A');
    Control('C');

    desktop_.SetClipboardFails(false);
    EXPECT_EQ(desktop_.ClipboardText(), U"kept");
}

TEST_F(SimulatedDesktopTest, ClearedClipboardHasNoText) {
    desktop_.SetClipboardText(U"x", false);
    EXPECT_TRUE(desktop_.ClearClipboard());
    EXPECT_FALSE(desktop_.ClipboardText().has_value());
    EXPECT_TRUE(desktop_.Clipboard().Empty());
}

TEST_F(SimulatedDesktopTest, WholeContentSavedAndRestoredKeepsAnImage) {
    desktop_.PutImage("\x89PNG pixels");
    // Only an image format is present, so there is no text to read.
    EXPECT_FALSE(desktop_.ClipboardText().has_value());
    const auto saved = desktop_.SaveClipboard();
    ASSERT_TRUE(saved.has_value());

    // The true argument marks the text transient. The text replaces the whole clipboard, so the
    // image format is gone.
    ASSERT_TRUE(desktop_.SetClipboardText(U"\u00e9", true));
    EXPECT_EQ(desktop_.ClipboardText(), U"\u00e9");
    EXPECT_EQ(desktop_.Clipboard().Formats().count(SimulatedDesktop::kTransientFormat), 1u);
    EXPECT_EQ(desktop_.Clipboard().Formats().count(SimulatedDesktop::kImageFormat), 0u);
    Control('V');
    EXPECT_EQ(editor_.Document(), U"\u00e9");

    // Restoring puts back exactly the saved formats: the image alone, without the text or its
    // transient marker.
    ASSERT_TRUE(desktop_.RestoreClipboard(*saved));
    EXPECT_EQ(desktop_.Clipboard().Formats().at(SimulatedDesktop::kImageFormat), "\x89PNG pixels");
    EXPECT_EQ(desktop_.Clipboard().Formats().size(), 1u);
}

TEST_F(SimulatedDesktopTest, TextSetByTheProgramIsTransientOnlyWhenAsked) {
    desktop_.SetClipboardText(U"plain", false);
    EXPECT_EQ(desktop_.Clipboard().Formats().count(SimulatedDesktop::kTransientFormat), 0u);
    EXPECT_EQ(desktop_.Clipboard().Formats().at(SimulatedDesktop::kTextFormat), "plain");
}

// --- Windows

TEST_F(SimulatedDesktopTest, KeysReachTheEditorOnlyWhenItIsInFront) {
    // An added window does not take the focus. The false argument makes it a window that is not
    // the program's own.
    const WindowId other = desktop_.AddWindow("Terminal", false);
    EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow());
    ASSERT_TRUE(desktop_.ActivateWindow(other));
    EXPECT_EQ(desktop_.ForegroundWindow(), other);
    // Keys sent while another window is in front never reach the editor, even after it regains the
    // focus, though their latches are still set.
    Type(U"lost");
    desktop_.UserTap('U');
    desktop_.Sleep(milliseconds(50));
    EXPECT_EQ(editor_.Document(), U"");
    // The keys were still pressed.
    EXPECT_TRUE(desktop_.ReadKeyState('L').pressedSinceLastRead);
    EXPECT_TRUE(desktop_.ReadKeyState('U').pressedSinceLastRead);

    // The user brings the editor back; keys typed from now on reach it.
    desktop_.UserActivates(desktop_.EditorWindow());
    Type(U"kept");
    desktop_.UserTap('U');
    desktop_.Sleep(milliseconds(50));
    EXPECT_EQ(editor_.Document(), U"keptu");
}

TEST_F(SimulatedDesktopTest, KeysSentBeforeAnActivationGoWhereTheFocusWas) {
    const WindowId other = desktop_.AddWindow("Terminal", false);
    // The keys are queued while the other window is in front. They go to that window even though
    // the editor is activated before they are processed.
    desktop_.UserActivates(other);
    desktop_.SendKey('A', true);
    desktop_.SendKey('A', false);
    desktop_.ActivateWindow(desktop_.EditorWindow());
    desktop_.ProcessEvents();
    EXPECT_EQ(editor_.Document(), U"");
}

TEST_F(SimulatedDesktopTest, Activation) {
    const WindowId own = desktop_.AddWindow("Main", true);
    const WindowId foreign = desktop_.AddWindow("Browser", false);
    EXPECT_TRUE(desktop_.IsOwnWindow(own));
    EXPECT_FALSE(desktop_.IsOwnWindow(foreign));
    // The editor's window does not count as the program's own.
    EXPECT_FALSE(desktop_.IsOwnWindow(desktop_.EditorWindow()));
    EXPECT_FALSE(desktop_.IsOwnWindow(kNoWindow));

    EXPECT_FALSE(desktop_.ActivateWindow(kNoWindow));
    // An id that was never added fails like kNoWindow, and the focus stays on the editor.
    EXPECT_FALSE(desktop_.ActivateWindow(foreign + 100));
    EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow());

    // While activation is refused, ActivateWindow returns false and leaves the focus where it was.
    desktop_.SetActivationRefused(true);
    EXPECT_FALSE(desktop_.ActivateWindow(own));
    EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow());
    desktop_.SetActivationRefused(false);
    EXPECT_TRUE(desktop_.ActivateWindow(own));
    EXPECT_EQ(desktop_.ForegroundWindow(), own);

    // Unlike ActivateWindow, UserActivates accepts kNoWindow and leaves no window in front.
    desktop_.UserActivates(kNoWindow);
    EXPECT_EQ(desktop_.ForegroundWindow(), kNoWindow);
}

// --- Layout

TEST_F(SimulatedDesktopTest, KeyForCharacterOnTheUsLayout) {
    struct Case {
        char32_t character;
        std::optional<KeyStroke> expected;
    };
    // A shifted character uses its base key with Shift: ')' is Shift+'0'. '\r' maps to Enter but
    // '\n' has no key, and none of the non-ASCII characters has one.
    const Case cases[] = {
        {U'a', KeyStroke{'A', false}},   {U'Z', KeyStroke{'Z', true}},
        {U'0', KeyStroke{'0', false}},   {U')', KeyStroke{'0', true}},
        {U' ', KeyStroke{32, false}},    {U'\r', KeyStroke{kEnter, false}},
        {U'\t', KeyStroke{kTab, false}}, {U'~', KeyStroke{0xC0, true}},
        {U'/', KeyStroke{0xBF, false}},  {U'"', KeyStroke{0xDE, true}},
        {U'\n', std::nullopt},           {U'\u00e9', std::nullopt},
        {U'\u20ac', std::nullopt},       {U'\u2192', std::nullopt},
        {U'\u00a3', std::nullopt},       {U'\U0001F600', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop_.KeyForCharacter(c.character), c.expected)
            << "character " << static_cast<unsigned>(c.character);
    }
}

TEST_F(SimulatedDesktopTest, LayoutWithAnAccentedKey) {
    // The layout belongs to the editor, and KeyForCharacter reads it, so the change shows at once.
    // The freed key now types é, and '?' still types as before.
    editor_.Layout().Remove(U'/');
    editor_.Layout().Add(U'\u00e9', {0xBF, false});
    EXPECT_EQ(desktop_.KeyForCharacter(U'/'), std::nullopt);
    EXPECT_EQ(desktop_.KeyForCharacter(U'\u00e9'), (KeyStroke{0xBF, false}));
    Type(U"caf\u00e9?");
    EXPECT_EQ(editor_.Document(), U"caf\u00e9?");
}

// --- Pointer and programs

TEST_F(SimulatedDesktopTest, PointerIsClampedToTheScreen) {
    // The pointer is clamped to 0..width-1 and 0..height-1: -5 becomes 0 and 9000 becomes 599.
    desktop_.SetScreen({800, 600});
    EXPECT_EQ(desktop_.Screen(), (ScreenSize{800, 600}));
    desktop_.SetPointerPosition({100, 200});
    EXPECT_EQ(desktop_.PointerPosition(), (Point{100, 200}));
    desktop_.SetPointerPosition({-5, 9000});
    EXPECT_EQ(desktop_.PointerPosition(), (Point{0, 599}));
    // Each SetPointerPosition logs one sent event, and the second one holds the clamped point.
    ASSERT_EQ(desktop_.Sent().size(), 2u);
    EXPECT_EQ(desktop_.Sent()[1].position, (Point{0, 599}));
}

TEST_F(SimulatedDesktopTest, StartedProgramsAreLogged) {
    // Every call is logged, including the empty command and the one made while starting fails,
    // though both of those return false.
    EXPECT_TRUE(desktop_.StartProgram({"xdg-open", "/tmp/a b.html"}));
    EXPECT_FALSE(desktop_.StartProgram({}));
    desktop_.SetStartFails(true);
    EXPECT_FALSE(desktop_.StartProgram({"calc"}));
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "/tmp/a b.html"}, {}, {"calc"}};
    EXPECT_EQ(desktop_.StartedPrograms(), expected);
}

}  // namespace
}  // namespace platform
