// The program's main loop: it watches the keyboard without intercepting it,
// feeds typed keys to the expander while that runs, serves the hotkeys and
// counts keystrokes. Everything the loop types goes through the key player,
// which forgets it, so the program never takes its own keys for the user's.
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "monitor/KeyPlayer.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/TypingStatistics.h"
#include "platform/Desktop.h"

namespace monitor {

// The main window's normal caption.
inline constexpr std::u32string_view kWindowTitle = U"Tabulor";
// What the caption and the panel show while the expander is suspended.
inline constexpr std::u32string_view kSuspendedMark = U": -X->";

// What the loop keeps for the whole run and the rest of the program reads.
struct PollingState {
    // Caps Lock as the last pass found it.
    bool capsLockOn = false;
    // A sentence has just ended: the next letter starts a new one.
    bool sentenceStart = false;
    // The character of the key handled last and the one before it; 0 for a
    // key without a character.
    char32_t character = 0;
    char32_t previousCharacter = 0;
    // The key handled last; 0 after a pass without a key.
    platform::VirtualKey lastKey = 0;
    // Text left to be typed at the next word boundary.
    std::u32string pendingText;
    // A macro is being recorded: every pass hands the input to the recorder.
    bool macroRecording = false;
};

// A key the loop hands to the expander.
struct TypedKey {
    platform::VirtualKey key = 0;
    // What the key typed: a letter in lower case, a digit, a boundary
    // character, '\b' for Backspace; 0 for keys without one and for suffix
    // keys.
    char32_t character = 0;
    // Modifiers as the pass read them.
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool windows = false;
};

enum class CancelKey : std::uint8_t {
    kF11,         // cancels, then types "."
    kShiftSpace,  // Shift+Space or Shift+Tab with an expansion pending
};

// Expansion while typing, as the loop sees it. For every boundary the loop
// calls exactly one of HandleBoundary, TypeCtrlSpaceSpaces,
// TypeCtrlQuoteSpaces, ToggleDefineMode and Cancel(kShiftSpace).
class Expander {
  public:
    virtual ~Expander() = default;

    // A new in-word key: a letter, a digit, Backspace, Delete, Left, Right,
    // ")", ">" or "<".
    virtual void HandleWordKey(const TypedKey& key) = 0;
    // Cancels a pending expansion and an in-place proposal.
    virtual void Cancel(CancelKey key) = 0;
    // A suffix key: the suffix goes onto the pending expansion, after
    // dropping its final "e" when asked; the boundary that follows types it.
    virtual void AddSuffix(std::u32string_view suffix, bool dropFinalE) = 0;
    // A word boundary: types a pending expansion, reports missed short forms
    // and ends the word.
    virtual void HandleBoundary(const TypedKey& key) = 0;
    // Ctrl+Space and Ctrl+" while spaces are set for them: types the spaces.
    virtual void TypeCtrlSpaceSpaces() = 0;
    virtual void TypeCtrlQuoteSpaces() = 0;
    // Ctrl+\: enters or leaves Define Mode.
    virtual void ToggleDefineMode() = 0;
    // An in-word key with Alt held: the suffix used on the pending expansion
    // goes onto the last proposal.
    virtual void AltWordKey(const TypedKey& key) = 0;
    // The word Alt+D looks up.
    virtual std::u32string DictionaryWord() const = 0;
    // A pass without a key: the look-ahead listing may go on.
    virtual void RefreshLookAhead() = 0;
    // Starts an empty word, as after a space.
    virtual void StartWord() = 0;
    virtual bool ExpansionPending() const = 0;
    // The last character of the pending expansion; 0 when none is pending.
    virtual char32_t PendingLastCharacter() const = 0;
};

// An expander that proposes nothing.
class IdleExpander final : public Expander {
  public:
    void HandleWordKey(const TypedKey&) override {}
    void Cancel(CancelKey) override {}
    void AddSuffix(std::u32string_view, bool) override {}
    void HandleBoundary(const TypedKey&) override {}
    void TypeCtrlSpaceSpaces() override {}
    void TypeCtrlQuoteSpaces() override {}
    void ToggleDefineMode() override {}
    void AltWordKey(const TypedKey&) override {}
    std::u32string DictionaryWord() const override { return {}; }
    void RefreshLookAhead() override {}
    void StartWord() override {}
    bool ExpansionPending() const override { return false; }
    char32_t PendingLastCharacter() const override { return 0; }
};

// What the windows do for the loop. Empty hooks do nothing and empty
// questions answer no.
struct PollingLoopHooks {
    // Whether any window of the program is still open: the loop ends when
    // none is (an empty hook ends it at once).
    std::function<bool()> programWindowsOpen;
    std::function<bool()> mainWindowMinimised;
    std::function<void(std::u32string_view caption)> setCaption;
    // The main window laid out for expanding or not, and the Pick List's
    // caption for that mode.
    std::function<void(bool expanding)> layOut;
    std::function<void(std::u32string_view text)> setPanelText;
    std::function<void(std::int32_t widthTwips)> setPanelWidth;
    std::function<void(bool visible)> showPanel;
    // Offers the clipboard's new text to the MultiPaste Clipboard.
    std::function<void()> captureClip;
    std::function<void()> showClipList;
    // Copies the active window into the image editor.
    std::function<void()> copyWindow;
    std::function<bool()> dictionaryAvailable;
    std::function<void(std::u32string_view word)> lookUpInDictionary;
    // The Pick List clip used last, read and replaced by F8.
    std::function<std::u32string()> lastPickListClip;
    std::function<void(std::u32string_view clip)> setLastPickListClip;
    // Hands the input of this pass to the macro recorder.
    std::function<void()> recordInputEvent;
    // The time of day in seconds for the statistics; empty: the desktop's
    // clock.
    std::function<float()> secondsOfDay;
};

class PollingLoop {
  public:
    // The longest an idle pass waits for a key or window event.
    static constexpr std::chrono::milliseconds kIdleWait{20};

    // Forgets the keys pressed before: a key still held is ignored until it
    // is released.
    PollingLoop(platform::Desktop& desktop, KeyPlayer& player, KeyPlayerState& playerState,
                Settings& settings, Session& session, TypingStatistics& statistics,
                PollingState& state, Expander& expander, PollingLoopHooks hooks);

    // Passes until no program window is open.
    void Run();
    // One pass; false when no program window is open any more.
    bool Pass();

    // Whether the loop is in the expander's running mode.
    bool ExpanderMode() const { return running_; }

  private:
    enum class Kind : std::uint8_t {
        kIdle,
        kBoundary,
        kSuffix,
        kInWord,
        kCancel,      // F11 while running
        kWindowCopy,  // F6: a boundary unless the main window is minimised
        kAccents,     // Escape or F2 held
        kReplayClip,  // F8
    };
    struct Typed {
        Kind kind = Kind::kIdle;
        TypedKey key;
        bool pressedAnew = false;
        std::u32string_view suffix;
        bool dropFinalE = false;
    };

    // --- Key states within one pass
    platform::KeyState Read(platform::VirtualKey key);
    // The key's state as this pass read it (read at the first asking).
    platform::KeyState Seen(platform::VirtualKey key);
    // Down now or pressed since the last read.
    bool Down(platform::VirtualKey key) { return Seen(key).down || Seen(key).pressedSinceLastRead; }
    // Reads the key so that an earlier press no longer counts.
    void Forget(platform::VirtualKey key);
    void ForgetTypingKeys();
    // Reads the key until it is up, keeping the windows responsive.
    void WaitForRelease(platform::VirtualKey key);
    // A key-up for a key the user holds, forgotten at once.
    void ReleaseUserKey(platform::VirtualKey key);

    // --- Running mode
    bool RunningPass();
    Typed Classify();
    // Each true when the key was handled, false for a held key.
    bool HandleBoundary(const Typed& typed);
    bool HandleInWord(const Typed& typed);
    bool IsNew(const Typed& typed) const;
    void NoteCharacter(char32_t character);
    void StopRunning();

    // --- Not-running mode
    bool NotRunningPass();
    // True when a key was counted.
    bool CountTypingKey();
    bool NotRunningHotkeys();
    void StartRunning(bool byF9);

    // --- Both
    bool Accents();
    void ReplayClip();
    void CaptureClip();
    void PastePlainText();
    void CountKeystroke();
    void TrackCapsLock();

    platform::Desktop& desktop_;
    KeyPlayer& player_;
    KeyPlayerState& playerState_;
    Settings& settings_;
    Session& session_;
    TypingStatistics& statistics_;
    PollingState& state_;
    Expander& expander_;
    PollingLoopHooks hooks_;

    bool running_ = true;
    // The last pass handled a key: the next one polls instead of waiting.
    bool sawKey_ = false;
    // Not running: the typing key counted last, 0 when the last pass found none.
    platform::VirtualKey lastCounted_ = 0;
    // Keys held when the loop started, ignored until released.
    std::bitset<256> heldAtStart_;
    std::array<platform::KeyState, 256> seen_{};
    std::bitset<256> read_;
};

}  // namespace monitor
