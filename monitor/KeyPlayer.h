// The key player: the only thing that types into other programs. Key-
// sequence text is parsed once into actions (KeySequence.h) and played
// through the Desktop as synthesised keys, mouse events and clipboard pastes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "monitor/KeySequence.h"
#include "platform/Desktop.h"

namespace monitor {

// What the player keeps for the whole run of the program.
struct KeyPlayerState {
    // Brace codes are typed as the characters they consist of.
    bool literalBraces = false;
    // Extra pause after each brace code, reset at the start of every text.
    std::int32_t codeDelayMs = 0;
    bool codeDelayByEvents = false;
    std::int16_t sequenceNumber = 1;
    std::uint8_t sequenceWidth = 4;
    // Characters of key-sequence text beyond the keystrokes they stand for.
    std::int32_t keystrokeCorrection = 0;
    // The last foreground window that is not one of the program's own.
    platform::WindowId targetWindow = platform::kNoWindow;
};

class KeyPlayer {
  public:
    KeyPlayer(platform::Desktop& desktop, KeyPlayerState& state);

    // Types the text into the window with the keyboard focus.
    void SendKeySequence(std::u32string_view text);
    // Waits while the program's windows stay responsive.
    void WaitSeconds(double seconds);
    // Reads a key's state so that the polling loop does not take a key the
    // program sent for the user's, then processes pending events.
    void ForgetKeyPress(platform::VirtualKey key);
    void ReleaseShiftKeys();
    void ReleaseControlKeys();
    void ReleaseAltKeys();
    // Brings the remembered window back to the front.
    bool ActivateTargetWindow();
    // Pastes text into the target window through the clipboard; its line
    // ends (CR LF) go onto the clipboard as LF.
    void PasteViaClipboard(std::u32string_view text);
    // Re-puts the clipboard's text as plain text (other formats dropped) and
    // pastes it.
    void PastePlainText(bool activateFirst);

    KeyPlayerState& State() { return state_; }

  private:
    // The clipboard while characters the layout cannot type go through it.
    struct ClipboardLoan {
        bool used = false;
        std::optional<platform::ClipboardContent> saved;
    };

    void Play(const KeyAction& action, ClipboardLoan& loan);
    void TypeCharacter(char32_t character, ClipboardLoan& loan);
    void PasteCharacter(char32_t character, ClipboardLoan& loan);
    void Tap(platform::VirtualKey key);
    void ControlAnd(platform::VirtualKey letter);
    void PlayChord(const Chord& chord);
    void MovePointerBy(const MovePointer& move);
    void Click(MouseButtons buttons);
    void Release(platform::VirtualKey generic, platform::VirtualKey left,
                 platform::VirtualKey right);

    platform::Desktop& desktop_;
    KeyPlayerState& state_;
};

}  // namespace monitor
