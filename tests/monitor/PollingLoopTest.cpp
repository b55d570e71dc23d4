// The polling loop on the simulated desktop: the user's keys scripted on its
// clock, what reaches a recording expander, the statistics, the hotkeys and
// what they do to the editor, the pointer and the window hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "monitor/PollingLoop.h"
#include "platform/TextCodec.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace monitor {
namespace {

using platform::SimulatedDesktop;
using platform::VirtualKey;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using namespace platform::vk;

// Writes down what the loop hands it; a pending expansion on request.
class RecordingExpander final : public Expander {
  public:
    // Logs "word" with the key's character; a character of 0 leaves the quote off, so Delete and
    // the arrows log a bare "word" while Backspace logs "word '\b'".
    void HandleWordKey(const TypedKey& key) override { Note("word", key.character); }
    // Any cancel key other than F11 is logged as "cancel shift", so the cases for Shift+Space and
    // Shift+Tab both expect that text.
    void Cancel(CancelKey key) override {
        Note(key == CancelKey::kF11 ? "cancel F11" : "cancel shift", 0);
    }
    // The suffix is narrowed to UTF-8 and " -e" is added when the final e is to be dropped; for
    // example, Shift+] with an expansion pending logs "suffix ing -e".
    void AddSuffix(std::u32string_view suffix, bool dropFinalE) override {
        Note("suffix " + platform::Narrow(suffix) + (dropFinalE ? " -e" : ""), 0);
    }
    // The suffix keys, grave and F6 arrive here with character 0 and log a bare "boundary", while
    // Space logs "boundary ' '".
    void HandleBoundary(const TypedKey& key) override { Note("boundary", key.character); }
    void TypeCtrlSpaceSpaces() override { Note("ctrl space", 0); }
    void TypeCtrlQuoteSpaces() override { Note("ctrl quote", 0); }
    void ToggleDefineMode() override { Note("define", 0); }
    void AltWordKey(const TypedKey& key) override { Note("alt", key.character); }
    // A fixed word, so the Alt+D test can expect exactly this text in what the lookup hook
    // received.
    std::u32string DictionaryWord() const override { return U"because"; }
    // Left unlogged, so look-ahead refreshes never show up in any expected log.
    void RefreshLookAhead() override {}
    void StartWord() override { Note("start", 0); }
    // Each table case sets the flag before its keys, so the loop sees a pending expansion only in
    // the cases marked true.
    bool ExpansionPending() const override { return pending; }
    // Reports 0 when nothing is pending; otherwise it reports pendingLast ('e' by default), which
    // is why ] gives "suffix d" rather than "suffix ed" in the pending case.
    char32_t PendingLastCharacter() const override { return pending ? pendingLast : 0; }

    // "word a", "boundary ' '": the call and the character, if any.
    std::vector<std::string> log;
    bool pending = false;
    char32_t pendingLast = U'e';

  private:
    // Builds one log entry: Note("word", U'a') gives "word 'a'", and the quote key gives "boundary
    // '''" because the character sits between the two quotes without escaping.
    void Note(std::string what, char32_t character) {
        if (character != 0) {
            what += " '";
            what += platform::Narrow(std::u32string(1, character));
            what += "'";
        }
        log.push_back(std::move(what));
    }
};

using Log = std::vector<std::string>;

// Holds every input of the loop and records each hook call in a field. The loop is built lazily,
// so a test can change settings, session or hooks before its first Press or RunFor. The member
// order matters because player_ is initialised from desktop_ and playerState_, which must be
// declared above it.
class Loop : public testing::Test {
  protected:
    // The defaults put the expander enabled and running, with the editor as the window that played
    // keys go to.
    Loop() {
        settings_.expanderEnabled = true;
        session_.expanderRunning = true;
        playerState_.targetWindow = desktop_.EditorWindow();
        // Always reports open windows; only the Run test replaces this hook so that Run can end.
        hooks_.programWindowsOpen = [] { return true; };
        hooks_.mainWindowMinimised = [this] { return minimised_; };
        hooks_.setCaption = [this](std::u32string_view c) { captions_.emplace_back(c); };
        hooks_.setPanelText = [this](std::u32string_view t) { panelTexts_.emplace_back(t); };
        hooks_.layOut = [this](bool expanding) { layouts_.push_back(expanding); };
        hooks_.showPanel = [this](bool visible) { panelShown_ = visible; };
        hooks_.captureClip = [this] { ++captures_; };
        hooks_.showClipList = [this] { ++clipLists_; };
        hooks_.copyWindow = [this] { ++windowCopies_; };
        hooks_.dictionaryAvailable = [this] { return dictionary_; };
        hooks_.lookUpInDictionary = [this](std::u32string_view w) { lookedUp_.emplace_back(w); };
        hooks_.recordInputEvent = [this] { ++recorded_; };
    }

    // emplace destroys any loop already held before building the new one. Tests that call
    // loop_.reset() get a fresh loop on their next RunFor or Press, built with the settings they
    // set just before.
    PollingLoop& Start() {
        loop_.emplace(desktop_, player_, playerState_, settings_, session_, statistics_, state_,
                      expander_, hooks_);
        return *loop_;
    }
    // Passes until the clock has moved on this far.
    void RunFor(microseconds duration) {
        // Starts the loop on first use, so a test that only runs passes needs no explicit Start.
        if (!loop_) Start();
        // The end time is fixed before the first pass. Each pass moves the simulated clock, by its
        // event step and by any idle wait, until it reaches that end time.
        const microseconds until = desktop_.Now() + duration;
        while (desktop_.Now() < until)
            loop_->Pass();
    }
    // The keys go down in order, stay down `held` and come up in reverse
    // order; then the loop runs until a while after.
    void Press(std::vector<VirtualKey> keys, microseconds held = milliseconds(30)) {
        // Lazily starting here lets a test set a hook, such as secondsOfDay, and then simply press
        // keys.
        if (!loop_) Start();
        // All downs share one instant, so a chord such as {kShift, kQuote} reaches the loop with
        // both keys down in that order.
        const microseconds at = desktop_.Now();
        for (const VirtualKey key : keys)
            desktop_.ScheduleUserKey(at, key, true);
        // Releasing in reverse lifts the modifier last, so the main key never comes up unmodified.
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            desktop_.ScheduleUserKey(at + held, *key, false);
        // With the default hold of 30 ms the loop runs 530 ms, so whatever the key triggers has
        // finished before the next Press.
        RunFor(held + milliseconds(500));
    }
    // Suspends the expander with F9 and clears what the hooks saw.
    void Suspend() {
        // ASSERT_FALSE in a void helper returns only from Suspend, so the calling test goes on
        // even if the mode did not change.
        Press({kF9});
        ASSERT_FALSE(loop_->ExpanderMode());
        // Clearing the log leaves only what comes after the suspension for the test to compare.
        expander_.log.clear();
    }
    std::u32string Document() { return desktop_.Editor().Document(); }

    SimulatedDesktop desktop_;
    KeyPlayerState playerState_;
    // Constructed from the desktop and the player state above it, both already initialised by
    // declaration order.
    KeyPlayer player_{desktop_, playerState_};
    Settings settings_;
    Session session_;
    TypingStatistics statistics_;
    PollingState state_;
    RecordingExpander expander_;
    PollingLoopHooks hooks_;
    // Empty until Start, and reset by tests that need a loop built with different settings.
    std::optional<PollingLoop> loop_;

    // Read through the mainWindowMinimised hook, so the F6 cases can switch it between runs.
    bool minimised_ = false;
    // Read through dictionaryAvailable; the Alt+D test turns it on partway through.
    bool dictionary_ = false;
    std::vector<std::u32string> captions_;
    std::vector<std::u32string> panelTexts_;
    // One entry per layOut call: false when leaving expander mode, true when returning to it.
    std::vector<bool> layouts_;
    // Stays empty until showPanel is first called, so a test can tell whether the panel was
    // touched at all.
    std::optional<bool> panelShown_;
    int captures_ = 0;
    int clipLists_ = 0;
    int windowCopies_ = 0;
    int recorded_ = 0;
    std::vector<std::u32string> lookedUp_;
};

// All cases share one loop started once, so state such as the previous character carries from case
// to case. Each case clears the log, sets the pending flag and presses its keys with the default
// 30 ms hold.
TEST_F(Loop, KeysReachTheExpanderAsBoundariesInWordKeysAndSuffixes) {
    struct Case {
        std::vector<VirtualKey> keys;
        Log expected;
        bool pending = false;
    };
    // Shift decides the route for some keys: . and , are boundaries, but Shift+. and Shift+,
    // become word keys. Shift+A still logs a lowercase 'a', and Ctrl+A reaches the expander not at
    // all.
    const Case cases[] = {
        {{kSpace}, {"boundary ' '"}},
        {{kEnter}, {"boundary '\r'"}},
        {{kTab}, {"boundary '\t'"}},
        {{kQuote}, {"boundary '''"}},
        {{kShift, kQuote}, {"boundary '\"'"}},
        {{kPeriod}, {"boundary '.'"}},
        {{kShift, kPeriod}, {"word '>'"}},
        {{kComma}, {"boundary ','"}},
        {{kShift, kComma}, {"word '<'"}},
        {{kSlash}, {"boundary '/'"}},
        {{kShift, kSlash}, {"boundary '?'"}},
        {{kBackslash}, {"boundary '\\'"}},
        {{kShift, kBackslash}, {"boundary '|'"}},
        {{kShift, kDigit1}, {"boundary '!'"}},
        {{kDigit1}, {"word '1'"}},
        {{kSemicolon}, {"boundary ';'"}},
        {{kShift, kSemicolon}, {"boundary ':'"}},
        {{kMinus}, {"boundary '-'"}},
        {{kShift, kMinus}, {"boundary '_'"}},
        {{kShift, kDigit9}, {"boundary '('"}},
        {{kDigit9}, {"word '9'"}},
        {{kShift, kDigit0}, {"word ')'"}},
        {{kOpenBracket}, {"suffix s", "boundary"}},
        {{kShift, kOpenBracket}, {"suffix ness", "boundary"}},
        {{kCloseBracket}, {"suffix ed", "boundary"}},
        {{kCloseBracket}, {"suffix d", "boundary"}, true},  // the expansion ends in "e"
        {{kShift, kCloseBracket}, {"suffix ing -e", "boundary"}, true},
        {{kEquals}, {"suffix ly", "boundary"}},
        {{kShift, kEquals}, {"suffix ment", "boundary"}},
        {{kGrave}, {"boundary"}},
        {{kF11}, {"cancel F11"}},
        {{kF6}, {"boundary"}},
        {{platform::vk::kBackspace}, {"word '\b'"}},
        {{platform::vk::kDelete}, {"word"}},
        {{platform::vk::kLeft}, {"word"}},
        {{platform::vk::kRight}, {"word"}},
        {{kDigit5}, {"word '5'"}},
        {{kA}, {"word 'a'"}},
        {{kShift, kA}, {"word 'a'"}},
        {{kControl, kA}, {}},
        {{kControl, kSpace}, {"ctrl space"}},
        {{kControl, kQuote}, {"ctrl quote"}},
        {{kControl, kBackslash}, {"define"}},
        {{kShift, kSpace}, {"boundary ' '"}},
        {{kShift, kSpace}, {"cancel shift"}, true},
        {{kShift, kTab}, {"cancel shift"}, true},
    };
    // Nonzero counts route Ctrl+Space and Ctrl+Quote to their own calls; the next test shows that
    // with the defaults they stay plain boundaries.
    settings_.ctrlSpaceSpaces = 3;
    settings_.ctrlQuoteSpaces = 2;
    Start();
    for (const Case& c : cases) {
        expander_.log.clear();
        expander_.pending = c.pending;
        Press(c.keys);
        EXPECT_EQ(expander_.log, c.expected) << "first key " << int{c.keys.front()};
    }
}

// With the space counts left at their defaults, the chords fall through as boundaries that carry
// the space and quote characters.
TEST_F(Loop, CtrlSpacesOnlyWhenSet) {
    Press({kControl, kSpace});
    Press({kControl, kQuote});
    EXPECT_EQ(expander_.log, (Log{"boundary ' '", "boundary '''"}));
}

// An 800 ms hold must give one expander call and one keystroke, for a boundary key and for a word
// key alike.
TEST_F(Loop, AHeldKeyIsHandledOnce) {
    for (const VirtualKey key : {kSpace, kA}) {
        expander_.log.clear();
        // Compared with the count before the key rather than an absolute number, because the loop
        // lives on between the two keys.
        const std::int32_t before = statistics_.KeystrokesTyped();
        Press({key}, milliseconds(800));
        EXPECT_EQ(expander_.log.size(), 1U) << int{key};
        EXPECT_EQ(statistics_.KeystrokesTyped(), before + 1) << int{key};
    }
}

// A single pass right after the tap sets lastKey; 100 ms of passes with no key clears it back to
// 0.
TEST_F(Loop, LastKeyAndCharacters) {
    Start();
    desktop_.UserTap(kA);
    loop_->Pass();
    EXPECT_EQ(state_.lastKey, kA);
    RunFor(milliseconds(100));
    EXPECT_EQ(state_.lastKey, 0);  // an idle pass forgets it
    Press({kB});
    // The space makes 'b' the previous character and ' ' the current one.
    Press({kSpace});
    EXPECT_EQ(state_.previousCharacter, U'b');
    EXPECT_EQ(state_.character, U' ');
}

// Each case types a sequence and checks whether the loop marks a sentence start: a period, ! or ?
// followed by whitespace sets it, and a quote after a period keeps it. A comma, or Backspace or
// Delete after the space, leaves it false.
TEST_F(Loop, SentenceStart) {
    struct Case {
        std::vector<std::vector<VirtualKey>> keys;
        bool sentenceStart;
    };
    const Case cases[] = {
        {{{kPeriod}, {kSpace}}, true},
        {{{kShift, kDigit1}, {kEnter}}, true},
        {{{kShift, kSlash}, {kTab}}, true},
        {{{kA}, {kSpace}}, false},
        {{{kShift, kQuote}, {kEnter}}, true},
        {{{kShift, kQuote}, {kSpace}}, false},
        {{{kPeriod}, {kQuote}}, true},
        {{{kPeriod}, {kShift, kQuote}}, true},
        {{{kComma}, {kSpace}}, false},
        {{{kPeriod}, {kSpace}, {platform::vk::kBackspace}}, false},
        {{{kPeriod}, {kSpace}, {platform::vk::kDelete}}, false},
    };
    Start();
    for (const Case& c : cases) {
        // Both fields are reset because the table shares one loop, and the last character of one
        // case would otherwise feed the next.
        state_.sentenceStart = false;
        state_.character = 0;
        for (const auto& keys : c.keys)
            Press(keys);
        EXPECT_EQ(state_.sentenceStart, c.sentenceStart) << "keys " << c.keys.size();
    }
}

// Pending text survives a word key and is typed only once a boundary arrives: after "a" and a
// space the document reads "a xyz " and the pending text is empty.
TEST_F(Loop, PendingTextIsTypedAtTheNextBoundary) {
    Start();
    state_.pendingText = U"xyz";
    Press({kA});
    EXPECT_EQ(state_.pendingText, U"xyz");
    Press({kSpace});
    EXPECT_EQ(Document(), U"a xyz ");
    EXPECT_TRUE(state_.pendingText.empty());
}

// With the panel always shown, suspending puts the suspension mark in both the caption and the
// panel text and hides the panel; resuming restores the caption, empties the panel text and shows
// it again.
TEST_F(Loop, F9SuspendsAndResumes) {
    settings_.panelOnlyWhenNeeded = false;
    Press({kF9});
    EXPECT_FALSE(loop_->ExpanderMode());
    EXPECT_FALSE(session_.expanderRunning);
    EXPECT_EQ(captions_, std::vector<std::u32string>{U"Tabulor: -X->"});
    EXPECT_EQ(panelTexts_, std::vector<std::u32string>{U": -X->"});
    EXPECT_EQ(panelShown_, false);

    Press({kA});  // counted, but not expanded
    EXPECT_TRUE(expander_.log.empty());
    EXPECT_EQ(statistics_.KeystrokesTyped(), 1);

    Press({kF9});
    EXPECT_TRUE(loop_->ExpanderMode());
    EXPECT_TRUE(session_.expanderRunning);
    EXPECT_EQ(captions_.back(), U"Tabulor");
    EXPECT_EQ(panelTexts_.back(), U"");
    EXPECT_EQ(panelShown_, true);
    // One layout per mode change: false on suspending and true on resuming.
    EXPECT_EQ(layouts_, (std::vector<bool>{false, true}));
    EXPECT_EQ(expander_.log, Log{"start"});
    // Resuming calls StartWord and sets the current character to a space, so the next key is
    // handled as the start of a word.
    EXPECT_EQ(state_.character, U' ');  // the new word follows a space
    Press({kA});
    EXPECT_EQ(expander_.log.back(), "word 'a'");
}

// With the expander disabled, F9 changes neither the mode nor the caption. The single false layout
// comes from the first pass leaving expander mode.
TEST_F(Loop, F9DoesNothingWithTheExpanderOff) {
    settings_.expanderEnabled = false;
    session_.expanderRunning = false;
    Press({kF9});
    Press({kF9});
    Press({kA});
    EXPECT_FALSE(loop_->ExpanderMode());
    EXPECT_TRUE(captions_.empty());  // no suspension mark
    EXPECT_EQ(layouts_, std::vector<bool>{false});
    EXPECT_TRUE(expander_.log.empty());
}

// The loop reads the settings and session it was given on each pass, so changing them between
// RunFor calls switches the mode: first off, with layout false, then on, with layout true.
TEST_F(Loop, TheMenuSwitchesTheExpanderOffAndOn) {
    RunFor(milliseconds(50));
    settings_.expanderEnabled = false;
    session_.expanderRunning = false;
    RunFor(milliseconds(50));
    EXPECT_FALSE(loop_->ExpanderMode());
    settings_.expanderEnabled = true;
    session_.expanderRunning = true;
    RunFor(milliseconds(50));
    EXPECT_TRUE(loop_->ExpanderMode());
    EXPECT_EQ(layouts_, (std::vector<bool>{false, true}));
}

// Each case builds a new loop with its own settings. A minimised main window makes F6 copy the
// window, whether or not the expander runs, and the expander is not called; otherwise a running
// expander sees a bare boundary. While not running, the loop sends no keys.
TEST_F(Loop, F6CopiesTheWindowOnlyWhenTheMainWindowIsMinimised) {
    struct Case {
        bool running;
        bool minimised;
        int copies;
        Log expander;
    };
    const Case cases[] = {
        {true, false, 0, {"boundary"}},
        {true, true, 1, {}},
        {false, false, 0, {}},
        {false, true, 1, {}},
    };
    for (const Case& c : cases) {
        loop_.reset();
        settings_.expanderEnabled = c.running;
        session_.expanderRunning = c.running;
        windowCopies_ = 0;
        minimised_ = c.minimised;
        RunFor(milliseconds(50));
        expander_.log.clear();
        desktop_.ClearSent();
        // Held 300 ms, longer than the default hold.
        Press({kF6}, milliseconds(300));
        EXPECT_EQ(windowCopies_, c.copies) << c.running << c.minimised;
        EXPECT_EQ(expander_.log, c.expander) << c.running << c.minimised;
        if (!c.running) {
            EXPECT_EQ(desktop_.SentKeys(), "");
        }
    }
}

// The accent key goes down first; the letter goes down at 40 ms and up at 80 ms, and the accent
// key comes up at 120 ms. After 1.5 s the editor must hold "x" followed by the accented letter, in
// both modes, and the expander must hear nothing.
TEST_F(Loop, EscapeOrF2HeldTurnsTheLetterIntoAnAccentedOne) {
    struct Case {
        VirtualKey held;
        VirtualKey key;
        const char32_t* document;
    };
    const Case cases[] = {
        {kEscape, kE, U"x\u00e9"}, {kEscape, kN, U"x\u00f1"},  {kEscape, kSlash, U"x\u00bf"},
        {kF2, kA, U"x\u00e1"},     {kF2, kDigit1, U"x\u00a1"},
    };
    for (const bool running : {true, false}) {
        loop_.reset();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        RunFor(milliseconds(50));
        for (const Case& c : cases) {
            desktop_.Editor().SetDocument(U"x");
            expander_.log.clear();
            const microseconds at = desktop_.Now();
            desktop_.ScheduleUserKey(at, c.held, true);
            desktop_.ScheduleUserKey(at + milliseconds(40), c.key, true);
            desktop_.ScheduleUserKey(at + milliseconds(80), c.key, false);
            desktop_.ScheduleUserKey(at + milliseconds(120), c.held, false);
            RunFor(milliseconds(1500));
            EXPECT_EQ(Document(), c.document) << running << " key " << int{c.key};
            EXPECT_TRUE(expander_.log.empty()) << running << " key " << int{c.key};
        }
    }
}

// With the expander off, F11 types "<>" and leaves the caret between the two signs: in "ab<>"
// caret 3 is just after '<'.
TEST_F(Loop, F11WhileNotRunningTypesAnEmptyCommand) {
    settings_.expanderEnabled = false;
    desktop_.Editor().SetDocument(U"ab");
    Press({kF11}, milliseconds(200));
    EXPECT_EQ(Document(), U"ab<>");
    EXPECT_EQ(desktop_.Editor().Caret(), 3U);
}

// While the expander runs, F11 reaches it as a cancel and nothing is typed.
TEST_F(Loop, F11WhileRunningOnlyCancels) {
    desktop_.Editor().SetDocument(U"ab");
    Press({kF11});
    EXPECT_EQ(Document(), U"ab");
    EXPECT_EQ(expander_.log, Log{"cancel F11"});
}

// The loop is rebuilt and the statistics cleared for each mode. A 700 ms hold counts once. In the
// fast run, key i goes down at 40·i ms and up 60 ms later, so each key overlaps the next; the five
// keys take the count from 1 to 6.
TEST_F(Loop, KeystrokesAreCountedOncePerPress) {
    for (const bool running : {true, false}) {
        loop_.reset();
        statistics_ = TypingStatistics();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        RunFor(milliseconds(50));

        Press({kA}, milliseconds(700));  // held
        EXPECT_EQ(statistics_.KeystrokesTyped(), 1) << running;

        // Typed fast, each key going down before the one before comes up.
        const microseconds at = desktop_.Now();
        const VirtualKey keys[] = {kB, kC, kD, kE, kN};
        for (int i = 0; i < 5; ++i) {
            desktop_.ScheduleUserKey(at + milliseconds(40 * i), keys[i], true);
            desktop_.ScheduleUserKey(at + milliseconds(40 * i + 60), keys[i], false);
        }
        RunFor(milliseconds(500));
        EXPECT_EQ(statistics_.KeystrokesTyped(), 6) << running;
        if (running) {
            EXPECT_EQ(expander_.log, (Log{"word 'a'", "word 'b'", "word 'c'", "word 'd'",
                                          "word 'e'", "word 'n'"}));
        }
        // Backspace and arrows are not typing.
        Press({platform::vk::kBackspace});
        Press({platform::vk::kLeft});
        EXPECT_EQ(statistics_.KeystrokesTyped(), 6) << running;
        expander_.log.clear();
    }
}

// The hook is set before Press builds the loop. The interval is the difference between the two
// readings: 100.25 − 100 = 0.25.
TEST_F(Loop, TheTypingTimeComesFromTheClock) {
    float now = 100.0F;
    hooks_.secondsOfDay = [&now] { return now; };
    Press({kA});
    now = 100.25F;
    Press({kB});
    EXPECT_EQ(statistics_.KeystrokesTyped(), 2);
    EXPECT_FLOAT_EQ(statistics_.LastKeyTime(), 100.25F);
    EXPECT_FLOAT_EQ(statistics_.LastInterval(), 0.25F);
}

// 'a' is tapped and released before Start, and 'b' goes down before Start and comes up 300 ms
// after; neither is counted or sent to the expander. A later full press of 'b' counts as 1.
TEST_F(Loop, KeysPressedBeforeTheStartDoNotCount) {
    for (const bool running : {true, false}) {
        loop_.reset();
        statistics_ = TypingStatistics();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        desktop_.UserTap(kA);  // pressed and released before
        desktop_.Advance(milliseconds(100));
        desktop_.ScheduleUserKey(desktop_.Now(), kB, true);  // still held at the start
        desktop_.ScheduleUserKey(desktop_.Now() + milliseconds(300), kB, false);
        Start();
        RunFor(milliseconds(600));
        EXPECT_EQ(statistics_.KeystrokesTyped(), 0) << running;
        EXPECT_TRUE(expander_.log.empty()) << running;
        Press({kB});  // once released, a key counts again
        EXPECT_EQ(statistics_.KeystrokesTyped(), 1) << running;
        expander_.log.clear();
    }
}

// The expander is disabled in the settings. With the session setting on, each 100 ms press moves
// the pointer one pixel in the arrow's direction from (100, 100); with it off, the pointer stays
// put.
TEST_F(Loop, ArrowsMoveThePointerOnlyWithTheSetting) {
    struct Case {
        VirtualKey key;
        platform::Point moved;
    };
    const Case cases[] = {
        {platform::vk::kRight, {101, 100}},
        {platform::vk::kDown, {100, 101}},
        {platform::vk::kLeft, {99, 100}},
        {platform::vk::kUp, {100, 99}},
    };
    settings_.expanderEnabled = false;
    for (const bool setting : {false, true}) {
        session_.arrowKeysMoveMouse = setting;
        for (const Case& c : cases) {
            desktop_.SetPointerPosition({100, 100});
            Press({c.key}, milliseconds(100));
            const platform::Point expected = setting ? c.moved : platform::Point{100, 100};
            EXPECT_EQ(desktop_.PointerPosition(), expected) << setting << " key " << int{c.key};
        }
    }
}

// The clipboard holds plain text and HTML. After the chord, the editor is in the foreground, it
// has received "plain", and the clipboard keeps only the text, in both modes.
TEST_F(Loop, CtrlShiftVPastesPlainTextIntoTheTargetWindow) {
    // The chord is pressed in one of the program's windows (the editor would
    // paste on it itself); the paste goes to the window the user came from.
    const platform::WindowId own = desktop_.AddWindow("frmPick", true);
    for (const bool running : {true, false}) {
        loop_.reset();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        RunFor(milliseconds(50));
        desktop_.Editor().SetDocument(U"");
        desktop_.RestoreClipboard(platform::ClipboardContent(
            {{SimulatedDesktop::kTextFormat, "plain"}, {"text/html", "<b>plain</b>"}}));
        desktop_.UserActivates(own);
        Press({kControl, kShift, kV}, milliseconds(100));
        EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow()) << running;
        EXPECT_EQ(Document(), U"plain") << running;
        EXPECT_EQ(desktop_.Clipboard().Formats().count("text/html"), 0U) << running;
        EXPECT_EQ(desktop_.ClipboardText(), U"plain") << running;
    }
}

// Two short presses of Ctrl+C give two captures; a 1.5 s hold adds just one more, and Ctrl+X adds
// another. None of these reaches the expander as a word key.
TEST_F(Loop, CtrlCAndCtrlXReachTheClipCaptureOncePerPress) {
    for (const bool running : {true, false}) {
        loop_.reset();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        RunFor(milliseconds(50));
        captures_ = 0;
        Press({kControl, kC});
        Press({kControl, kC});
        EXPECT_EQ(captures_, 2) << running;
        Press({kControl, kC}, milliseconds(1500));  // held
        EXPECT_EQ(captures_, 3) << running;
        Press({kControl, kX});
        EXPECT_EQ(captures_, 4) << running;
        EXPECT_TRUE(expander_.log.empty()) << running;  // no word key either
    }
}

// While the expander runs, Alt+P does not open the clip list; once suspended it does, once.
TEST_F(Loop, AltPShowsTheClipListWhileNotRunning) {
    Press({kAlt, kP}, milliseconds(300));
    EXPECT_EQ(clipLists_, 0);
    expander_.log.clear();
    Suspend();
    Press({kAlt, kP}, milliseconds(300));
    EXPECT_EQ(clipLists_, 1);
}

// Without a dictionary, Alt+D goes to the expander as an Alt word key. With one, the expander's
// dictionary word is looked up. While suspended, no lookup happens.
TEST_F(Loop, AltDLooksUpTheWordWhenTheDictionaryIsAvailable) {
    Press({kAlt, kD});
    EXPECT_TRUE(lookedUp_.empty());
    EXPECT_EQ(expander_.log, Log{"alt 'd'"});
    dictionary_ = true;
    Press({kAlt, kD}, milliseconds(400));
    EXPECT_EQ(lookedUp_, std::vector<std::u32string>{U"because"});
    Suspend();
    Press({kAlt, kD});
    EXPECT_EQ(lookedUp_.size(), 1U);
}

TEST_F(Loop, F8TypesTheLastClipWithTabs) {
    std::u32string clip = U"Name///Date";
    // The clip is held in a local the two hooks share, so the test can see what the loop stores
    // back.
    hooks_.lastPickListClip = [&clip] { return clip; };
    hooks_.setLastPickListClip = [&clip](std::u32string_view c) { clip = c; };
    // "///" in the clip becomes a tab, both in what is typed and in the clip stored back through
    // the hook.
    Press({kF8}, milliseconds(200));
    EXPECT_EQ(Document(), U"Name\tDate");
    EXPECT_EQ(clip, U"Name\tDate");
    // With all lower case set, the same clip is typed lowercased: "Name\tDate" becomes
    // "name\tdate".
    settings_.allLowerCase = true;
    desktop_.Editor().SetDocument(U"");
    Press({kF8});
    EXPECT_EQ(Document(), U"name\tdate");
}

// While the expander runs, no pass is recorded. Once suspended, every pass records, until the
// recording flag is cleared.
TEST_F(Loop, MacroRecordingSeesEveryPassWhileNotRunning) {
    state_.macroRecording = true;
    RunFor(milliseconds(200));
    EXPECT_EQ(recorded_, 0);
    Suspend();
    const int before = recorded_;
    RunFor(milliseconds(200));
    EXPECT_GE(recorded_ - before, 9);  // one a pass, a pass at most every 20 ms
    state_.macroRecording = false;
    const int after = recorded_;
    RunFor(milliseconds(200));
    EXPECT_EQ(recorded_, after);
}

// Starting with no target, the loop adopts the editor. Activating the program's own window leaves
// the target unchanged, a foreign window becomes the target, and having no foreground window keeps
// the last target.
TEST_F(Loop, TheTargetWindowIsNeverTheProgramsOwn) {
    const platform::WindowId own = desktop_.AddWindow("frmKeyloom", true);
    const platform::WindowId browser = desktop_.AddWindow("Browser", false);
    playerState_.targetWindow = platform::kNoWindow;
    RunFor(milliseconds(30));
    EXPECT_EQ(playerState_.targetWindow, desktop_.EditorWindow());
    desktop_.UserActivates(own);
    RunFor(milliseconds(30));
    EXPECT_EQ(playerState_.targetWindow, desktop_.EditorWindow());
    desktop_.UserActivates(browser);
    RunFor(milliseconds(30));
    EXPECT_EQ(playerState_.targetWindow, browser);
    desktop_.UserActivates(platform::kNoWindow);
    RunFor(milliseconds(30));
    EXPECT_EQ(playerState_.targetWindow, browser);
}

TEST_F(Loop, RunEndsWhenNoProgramWindowIsOpen) {
    int asked = 0;
    // Returns true for calls 1 to 4 and false on the fifth, so Run must ask exactly five times.
    hooks_.programWindowsOpen = [&asked] { return ++asked < 5; };
    Start().Run();
    EXPECT_EQ(asked, 5);
}

// The first two passes settle the mode, since the first pass leaves expander mode when it is off.
// Ten idle passes must then take at least ten idle waits.
TEST_F(Loop, IdlePassesWaitForEvents) {
    for (const bool running : {true, false}) {
        loop_.reset();
        settings_.expanderEnabled = running;
        session_.expanderRunning = running;
        Start();
        loop_->Pass();  // leaves running mode when it does not run
        loop_->Pass();
        const microseconds start = desktop_.Now();
        for (int i = 0; i < 10; ++i)
            loop_->Pass();
        // Each pass: one event step and a wait of the idle limit.
        EXPECT_GE(desktop_.Now() - start, 10 * PollingLoop::kIdleWait) << running;

        // A key ends the wait when it arrives.
        const microseconds at = desktop_.Now() + milliseconds(35);
        // The key lands 35 ms ahead, inside an idle wait. The loop is passed until the stroke is
        // counted, and the clock must then stand exactly at the key's time, so the wait ended on
        // its arrival.
        desktop_.ScheduleUserKey(at, kSpace, true);
        desktop_.ScheduleUserKey(at + milliseconds(30), kSpace, false);
        const std::int32_t before = statistics_.KeystrokesTyped();
        while (statistics_.KeystrokesTyped() == before)
            loop_->Pass();
        EXPECT_EQ(desktop_.Now(), at) << running;
        // Lets the release at +30 ms pass before the next mode's loop is built.
        RunFor(milliseconds(100));
    }
}

// Each press of Caps Lock flips the tracked state, starting from off.
TEST_F(Loop, CapsLockIsTracked) {
    RunFor(milliseconds(30));
    EXPECT_FALSE(state_.capsLockOn);
    Press({platform::vk::kCapsLock});
    EXPECT_TRUE(state_.capsLockOn);
    Press({platform::vk::kCapsLock});
    EXPECT_FALSE(state_.capsLockOn);
}

// Mixes keys the loop answers by typing: pending text after a boundary, an accent, F11 while
// suspended, and the paste chord. The document must show only their results, in order.
TEST_F(Loop, TheLoopLeavesNoKeyOfItsOwn) {
    state_.pendingText = U"typed";
    desktop_.Editor().SetDocument(U"");
    Press({kA});
    Press({kCloseBracket});  // a boundary: the pending text follows it
    Press({kSpace});
    Press({kEscape, kE}, milliseconds(60));
    Suspend();
    Press({kF11});
    Press({kControl, kShift, kV});
    EXPECT_EQ(Document(), U"a]typed \u00e9<>");
    // For every key the desktop still reports as latched, no key event sent by the loop may use
    // that key.
    for (const VirtualKey key : desktop_.LatchedKeys()) {
        for (const platform::SentEvent& sent : desktop_.Sent()) {
            if (sent.kind == platform::SentEvent::Kind::kKey) {
                EXPECT_NE(sent.key, key) << "sent and still latched";
            }
        }
    }
}

}  // namespace
}  // namespace monitor
